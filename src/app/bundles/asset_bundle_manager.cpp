/*
 * Finds, downloads, caches and opens the bundles of the chosen major version. Start builds the
 * base address and reads the manifest, which stores one hash per bundle in the preferences; the
 * later lookups work from those hashes. DownloadBundle waits for that first read, then tries
 * memory, the cache and the network in turn, and Load reads one file out of its result.
 */
#include "app/bundles/asset_bundle_manager.h"

#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"

namespace tresk::app {
namespace {

constexpr char kMajorVersionKey[] = "BundlesMajorVersion";
constexpr char kLiveVersion[] = "Novrise2020";
constexpr double kDownloadSeconds = 30;

/// The hashes outlive the manifest, so that cached bundles still load while the server is down.
std::string HashKey(const std::string& bundleName) { return "BundleHash_" + bundleName; }

// The query is cut off first, so that dots or slashes in it cannot disturb the file name.
// "cards/Deck_Night.bundle?v=2" becomes "deck_night"; without a '?' the whole text is used.
std::string BundleName(std::string_view nameOrUrl) {
  return ToLower(FileNameWithoutExtension(nameOrUrl.substr(0, nameOrUrl.find('?'))));
}

// The url is taken by value because the coroutine still needs it after it has been suspended.
Task<std::string> Fetch(std::string url) {
  const HttpResponse response =
      co_await net::SendHttp({.url = url, .timeoutSeconds = kDownloadSeconds});
  if (!response.IsSuccess()) throw IoError(Format("[ASSETS] {0}: {1}", url, response.Error()));
  co_return response.body;
}

}  // namespace

std::string AssetsInstaller::MajorVersion() {
  return SelectablePrefs::GetString(kMajorVersionKey, kLiveVersion);
}

void AssetsInstaller::SetMajorVersionLive() { SetMajorVersionCustom(kLiveVersion); }

void AssetsInstaller::SetMajorVersionCustom(const std::string& value) {
  SelectablePrefs::SetString(kMajorVersionKey, value);
}

void AssetBundleManager::Start() {
  const auto root =
      Settings::Get("bundles.url", net::Network::Get().ServerUrl().Origin() + "/bundles");
  baseUrl_ =
      Format("{0}/{1}/{2}/", root, UrlEscape(AssetsInstaller::MajorVersion()), Device::kPlatform);
  // ready_ is fulfilled however the read ends, so a missing server does not keep those who wait
  // for the manifest waiting forever.
  ReadManifest().Finally(this, [this] { ready_.Fulfill(); }).Forget();
}

Task<> AssetBundleManager::ReadManifest() {
  try {
    const Json manifest = Json::Parse(co_await Fetch(baseUrl_ + "manifest"));
    for (const auto& [name, hash] : manifest.Members()) {
      // Entries are only added or overwritten: a bundle that a newer manifest leaves out keeps its
      // old hash.
      SelectablePrefs::SetString(HashKey(name), hash.AsString());
    }
  } catch (const Error& error) {
    ServiceLocator::Log()->Warning("[ASSETS] No manifest: {0}", error.Message());
  }
}

bool AssetBundleManager::IsAvailable(const std::string& bundleName) const {
  const std::string name = BundleName(bundleName);
  return IsPlainFileName(name) &&
         AssetBundle::IsCached(name, SelectablePrefs::GetString(HashKey(name)));
}

Promise<Handle<AssetBundle>> AssetBundleManager::DownloadBundle(std::string nameOrUrl) {
  co_await WaitManifest();
  const std::string name = BundleName(nameOrUrl);
  // A name without a hash gets one more manifest read, for instance when the first one failed.
  // ReadManifest only logs its errors, so a second failure shows up as the empty hash below.
  if (!SelectablePrefs::HasKey(HashKey(name))) co_await ReadManifest();
  const std::string hash = SelectablePrefs::GetString(HashKey(name));
  if (hash.empty()) throw KeyNotFoundError("[ASSETS] Unknown bundle " + name);
  if (const auto loaded = AssetBundle::FindLoaded(name, hash)) co_return loaded;
  // A download is stored under the hash first, so the last line loads from the cache in both
  // cases.
  if (!co_await AssetBundle::IsCachedLater(name, hash)) {
    co_await AssetBundle::StoreLater(name, co_await Fetch(baseUrl_ + UrlEscape(name)), hash);
  }
  co_return co_await AssetBundle::LoadLater(name, hash);
}

Promise<std::string> AssetBundleManager::Load(std::string nameOrUrl, std::string objectName) {
  const auto bundle = co_await DownloadBundle(nameOrUrl);
  // Files are listed under their bundle's name: object "back" in a bundle named "deck_night" is
  // looked up as "deck_night/back".
  const std::string file = bundle->Name() + "/" + objectName;
  if (!bundle->FileNames().Contains(file)) {
    throw KeyNotFoundError(Format("[ASSETS] Error loading asset {0}", objectName));
  }
  co_return bundle->Read(file);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& bundleName) {
  if (const auto bundle = AssetBundle::Find(BundleName(bundleName))) bundle->Unload();
}

}  // namespace tresk::app
