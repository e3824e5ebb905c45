/*
 * Keeps the local copies of the server's configuration objects at the versions that its manifest
 * lists. Initialize and later notifications lead through ApplyManifest to Refresh, which has
 * Download request only what differs from the cache. Fetch takes the same path for a single object
 * and then reads its record, while FindCached and AllCached answer from the cache without waiting.
 * These paths share the manifest versions, the running downloads and the cache.
 */
#include "data/config/config_service.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "data/config/records/analytics_config.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/match_configs.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/engine/services/profile.h"

namespace tresk::data {
namespace {

constexpr int kManifestCode = 1004;
constexpr std::string_view kStartupTag = "startup";

// Accepts a name or a whole id: for the type "piggy", both "default" and "piggy.default" give
// "piggy.default". An empty name gives "piggy.", which AllCached uses as its prefix.
std::string IdOf(const ConfigClass& kind, std::string_view nameOrId) {
  const auto prefix = Format("{0}.", kind.configType);
  return (nameOrId.starts_with(prefix) ? "" : prefix) + std::string(nameOrId);
}

Task<ConfigDocuments> AskServer(const std::string& callId, const Json& request) {
  return backend::TypedRpcAsync<ConfigDocuments>(Services::Get<backend::IKorvexClient>(), callId,
                                                 request);
}

}  // namespace

Ref<ITreskKorvexConfig> RemoteConfig() { return Services::Get<ITreskKorvexConfig>(); }

ConfigService::ConfigService() : cache_(Profile::Path(kCacheFileName)) {}

void ConfigService::ListenTo(backend::IKorvexSocket& socket) {
  socket.ReceivedNotification.Subscribe(this, &ConfigService::OnNotification);
}

void ConfigService::Override(ConfigDocument document) {
  // The id and version must be read before the next line moves the document away.
  manifestVersions_.Set(document.Id(), document.version);
  cache_.Put(std::move(document));
  initialized_ = true;
}

void ConfigService::OnNotification(const net::ApiNotification& notification) {
  if (notification.Code != kManifestCode || !initialized_) return;
  RunGuarded([&] { ApplyManifest(FromJson<ConfigDocuments>(notification.Content)).Forget(); });
}

Task<> ConfigService::Initialize() {
  // Callers that arrive during a read share its task. A completed task is replaced, so a later
  // call reads the manifest again.
  if (!initializing_ || initializing_->IsCompleted()) initializing_ = ReadManifest();
  return *initializing_;
}

Task<> ConfigService::ReadManifest() {
  co_await ApplyManifest(co_await AskServer("readConfigManifest", Json::Object()));
  // Set only once the startup objects are in. A first read that throws leaves it false, and the
  // next Fetch initializes again.
  initialized_ = true;
  if (const auto timeouts = SyncGameTimeoutsConfig()) timeouts->SaveSplashTimeout();
}

Task<> ConfigService::ApplyManifest(ConfigDocuments manifest) {
  manifestVersions_.Clear();
  List<std::string> wanted;
  for (const auto& listed : manifest.objects) {
    const auto id = listed.Id();
    manifestVersions_.Set(id, listed.version);
    // What was once downloaded stays up to date, or a `Sync` getter would give an old version.
    if (listed.tags.Contains(kStartupTag) || cache_.VersionOf(id)) wanted.Add(id);
  }
  for (const auto& id : cache_.Ids()) {
    if (!manifestVersions_.Contains(id)) cache_.Remove(id);
  }
  co_await Refresh(wanted);
  // Download saves too, but when nothing had to be downloaded this is what writes the removals
  // above.
  cache_.Save();
}

// Each id must be in the manifest, because its version is looked up with At. An object that is not
// cached has no version, so it counts as different.
Task<> ConfigService::Refresh(const List<std::string>& ids) {
  List<Task<>> waits;
  List<std::string> toDownload;
  for (const auto& id : ids) {
    if (cache_.VersionOf(id) == manifestVersions_.At(id)) continue;
    if (const auto* running = downloads_.Find(id); running && !running->IsCompleted()) {
      waits.Add(*running);
    } else {
      toDownload.Add(id);
    }
  }
  if (!toDownload.IsEmpty()) {
    waits.Add(Download(toDownload));
    // The batch is one request, so its task is stored under each id, and a later Refresh for any
    // of them waits for it.
    for (const auto& id : toDownload) downloads_.Set(id, waits.Last());
  }
  return WhenAll(waits);
}

// The ids are taken by value because the coroutine outlives the call that starts it.
Task<> ConfigService::Download(List<std::string> ids) {
  auto answer = co_await AskServer("readConfigObjects", Json::Object({{"ids", ToJsonValue(ids)}}));
  for (auto& document : answer.objects) {
    // The answer may be newer than the manifest. If "7" was listed and "8" arrives, both sides now
    // say "8", and the next Refresh does not download it again.
    manifestVersions_.Set(document.Id(), document.version);
    cache_.Put(std::move(document));
  }
  cache_.Save();
}

Task<Ref<ConfigObject>> ConfigService::Fetch(ConfigClass kind, std::string nameOrId) {
  if (!initialized_) co_await Initialize();
  const auto id = IdOf(kind, nameOrId);
  // An id that the manifest lacks is not requested; the read below then decides whether it exists.
  if (manifestVersions_.Contains(id)) co_await Refresh({id});
  const auto record = cache_.Read(kind, id);
  if (!record) throw ConfigNotFoundException(id);
  co_return record;
}

Ref<ConfigObject> ConfigService::FindCached(const ConfigClass& kind, std::string_view nameOrId) {
  const auto id = IdOf(kind, nameOrId);
  try {
    return cache_.Read(kind, id);
  } catch (const JsonError& error) {
    LogError("[Config] Cannot read {0}: {1}", id, error.Message());
    return nullptr;
  }
}

List<Ref<ConfigObject>> ConfigService::AllCached(const ConfigClass& kind) {
  // The point at the end keeps out types that merely begin alike: "match." does not fit
  // "matchBots.default".
  const auto prefix = IdOf(kind, "");
  List<Ref<ConfigObject>> records;
  for (const auto& id : cache_.Ids()) {
    if (!id.starts_with(prefix)) continue;
    if (auto record = FindCached(kind, id)) records.Add(std::move(record));
  }
  return records;
}

Task<std::string> ConfigService::LoadCurrentStoreName() {
  const auto config = co_await GetConfig<SelectableStoreConfig>(kDefaultName);
  co_return config->CurrentStoreName();
}

bool ConfigService::LogsForAnrCheckEnabled() {
  const auto config = SyncAnalyticsConfig();
  return config && config->logsForAnrCheckEnabled;
}

Optional<RemoteLogSettings> ConfigService::RemoteLog() {
  const auto config = SyncRemoteLogConfig();
  if (!config) return {};
  // Copies the settings out of the shared record, so the caller does not depend on its lifetime.
  return static_cast<const RemoteLogSettings&>(*config);
}

}  // namespace tresk::data
