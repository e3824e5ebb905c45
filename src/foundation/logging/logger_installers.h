#pragma once

#include <string>

#include "foundation/logging/framework/configure_nlog.h"
#include "foundation/logging/framework/nlog_log_provider.h"
#include "foundation/logging/motra_log_provider.h"
#include "platform/engine/scene/component.h"

// For a scene that runs without `NLogController`: each chooses where `LogManager`'s loggers write.
namespace tresk {

class MotraLoggerBehaviour : public Component {
 public:
  void Awake() override { LogManager::SetProvider(MakeRef<MotraLogProvider>()); }
};

class TreskLoggerBehaviour : public Component {
 public:
  void Awake() override { LogManager::SetProvider(MakeRef<NLogLogProvider>()); }
};

class NLogSetup : public TreskLoggerBehaviour {
 public:
  /// XML; when empty, the framework keeps its configuration.
  std::string config;

  void Awake() override {
    if (!config.empty()) ConfigureNLog::FromXmlString(config);
    TreskLoggerBehaviour::Awake();
  }
};

}  // namespace tresk
