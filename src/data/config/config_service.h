#pragma once

#include <string>

#include "data/config/config_cache.h"
#include "data/config/tresk_config.h"
#include "foundation/services/foundation_config.h"

namespace tresk::net {
struct ApiNotification;
}

namespace tresk::backend {
class IKorvexSocket;
}

namespace tresk::data {

/// Keeps the cache in step with the server's manifest. An object is downloaded only when its
/// version differs, and only once however many ask for it at the same time.
class ConfigService final : public RefCounted, public ITreskKorvexConfig, public IFoundationConfig {
 public:
  static constexpr std::string_view kCacheFileName = "configCache.bin";

  ConfigService();

  /// A server that has restarted announces its manifest to each socket.
  void ListenTo(backend::IKorvexSocket& socket);
  /// Takes an object as if the server had listed and sent it, and counts as initialized from then
  /// on. For running without a server.
  void Override(ConfigDocument document);

  Task<> Initialize() override;
  bool Initialized() const override { return initialized_; }

  Task<std::string> LoadCurrentStoreName() override;
  bool LogsForAnrCheckEnabled() override;
  Optional<RemoteLogSettings> RemoteLog() override;

 private:
  Task<Ref<ConfigObject>> Fetch(ConfigClass kind, std::string nameOrId) override;
  Ref<ConfigObject> FindCached(const ConfigClass& kind, std::string_view nameOrId) override;
  List<Ref<ConfigObject>> AllCached(const ConfigClass& kind) override;

  void OnNotification(const net::ApiNotification& notification);
  Task<> ReadManifest();
  Task<> ApplyManifest(ConfigDocuments manifest);
  /// Ends when the cache holds the manifest's version of each.
  Task<> Refresh(const List<std::string>& ids);
  Task<> Download(List<std::string> ids);

  ConfigCache cache_;
  OrderedMap<std::string, std::string> manifestVersions_;
  OrderedMap<std::string, Task<>> downloads_;
  Optional<Task<>> initializing_;
  bool initialized_ = false;
};

}  // namespace tresk::data
