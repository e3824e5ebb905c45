#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/services/asset_bundle.h"

namespace tresk::data {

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

}  // namespace tresk::data
