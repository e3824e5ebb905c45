#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/services/asset_bundle.h"

namespace tresk::app {

/// Art and data that are downloaded, and cached in the profile. The files of a loaded bundle are
/// found like any asset, as "<bundle name>/<file>".
class IAssetBundleManager {
 public:
  virtual ~IAssetBundleManager() = default;

  /// The attempt to read the manifest has ended, even if badly.
  virtual bool IsReady() const = 0;
  virtual Promise<> WaitManifest() = 0;
  /// On the device already, in the version that the server has.
  virtual bool IsAvailable(const std::string& bundleName) const = 0;
  /// Takes a name, or an address whose file name is the name. From the cache if it can.
  virtual Promise<Handle<AssetBundle>> DownloadBundle(std::string nameOrUrl) = 0;
  /// The contents of one file of a bundle; rejected if it has none of that name.
  virtual Promise<std::string> Load(std::string nameOrUrl, std::string objectName) = 0;
  virtual void UnloadAssetBundle(const std::string& bundleName) = 0;
  static List<Handle<AssetBundle>> LoadedBundles() { return AssetBundle::Loaded(); }
};

class AssetBundleManager : public Component, public IAssetBundleManager {
 public:
  void Start() override;

  bool IsReady() const override { return ready_.Promise().State() != PromiseState::Pending; }
  Promise<> WaitManifest() override { return ready_.Promise(); }
  bool IsAvailable(const std::string& bundleName) const override;
  Promise<Handle<AssetBundle>> DownloadBundle(std::string nameOrUrl) override;
  Promise<std::string> Load(std::string nameOrUrl, std::string objectName) override;
  void UnloadAssetBundle(const std::string& bundleName) override;

 private:
  Task<> ReadManifest();

  std::string baseUrl_;
  PromiseResolutionSource<> ready_;
};

/// Chooses the set of bundles; a change holds from the next start.
class AssetsInstaller : public SharedAsset {
 public:
  static std::string MajorVersion();
  static void SetMajorVersionLive();
  static void SetMajorVersionTest() { SetMajorVersionCustom("BundleTest"); }
  static void SetMajorVersionCustom(const std::string& value);
};

}  // namespace tresk::app
