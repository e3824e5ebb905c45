#pragma once

#include "foundation/services/foundation_config.h"
#include "foundation/services/services.h"

namespace tresk {

/// A remote configuration that holds only what the test puts in.
struct FakeConfig : RefCounted, IFoundationConfig {
  static Ref<FakeConfig> Register() {
    const auto config = MakeRef<FakeConfig>();
    Services::RegisterInstance<IFoundationConfig>(config);
    return config;
  }

  Task<std::string> LoadCurrentStoreName() override { co_return *storeName; }
  bool LogsForAnrCheckEnabled() override { return false; }
  Optional<RemoteLogSettings> RemoteLog() override { return remoteLog; }

  Optional<std::string> storeName;
  Optional<RemoteLogSettings> remoteLog;
};

}  // namespace tresk
