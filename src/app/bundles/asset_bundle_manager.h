/*
 * Declares the manager that fetches bundles and the setting that chooses their set. The two meet
 * only in the stored major version, which the manager reads in Start.
 */
#pragma once

#include "data/services/i_asset_bundle_manager.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/services/asset_bundle.h"

namespace tresk::app {

class AssetBundleManager : public Component, public data::IAssetBundleManager {
 public:
  void Start() override;

  // True once the first manifest read has ended, even if it failed.
  bool IsReady() const override { return ready_.Promise().State() != PromiseState::Pending; }
  Promise<> WaitManifest() override { return ready_.Promise(); }
  bool IsAvailable(const std::string& bundleName) const override;
  // Takes a name or an address, and fails for a bundle whose hash is still unknown after another
  // manifest read.
  Promise<Handle<AssetBundle>> DownloadBundle(std::string nameOrUrl) override;
  Promise<std::string> Load(std::string nameOrUrl, std::string objectName) override;
  void UnloadAssetBundle(const std::string& bundleName) override;

 private:
  Task<> ReadManifest();

  // Ends in a slash, so names are appended directly; empty until Start.
  std::string baseUrl_;
  // Settled once by Start; a repeated manifest read does not make it pending again.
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

TRESK_LOCATED(AssetsInstaller, app::AssetsInstaller)
