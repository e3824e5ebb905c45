#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/base/task.h"

namespace tresk {

/// Downloadable files: art, sounds and JSON, never code. On the wire a bundle is a gzipped JSON
/// object from file name to base64, and its hash is the SHA-256 of those bytes, in hex. While it is
/// loaded, `AssetFiles` finds its files, so they serve as sprites and sounds like any other.
class AssetBundle : public RefCounted {
 public:
  using Files = std::map<std::string, std::string, std::less<>>;

  static std::string Pack(const Files& files);
  static std::string HashOf(std::string_view bytes);

  /// Keeps downloaded bytes in the profile's cache, in place of any other version. Throws
  /// `FormatError`, and keeps nothing, unless they are a well-formed bundle with that hash.
  static void Store(const std::string& name, std::string_view bytes, std::string_view hash);
  static bool IsCached(const std::string& name, std::string_view hash);
  /// Unloads every bundle too.
  static void ClearCache();

  /// Loads it from the cache, or gives the one that is loaded. Throws `IoError` unless `IsCached`.
  static Handle<AssetBundle> Load(const std::string& name, std::string_view hash);
  /// As the three above, with the reading, hashing, unpacking and durable writing off the main
  /// thread, so that the frame which downloads or loads a bundle waits for no disk.
  static Task<bool> IsCachedLater(std::string name, std::string hash);
  static Task<> StoreLater(std::string name, std::string bytes, std::string hash);
  static Task<Handle<AssetBundle>> LoadLater(std::string name, std::string hash);
  /// The one loaded with that hash, if any, without reading the cache.
  static Handle<AssetBundle> FindLoaded(std::string_view name, std::string_view hash);
  static Handle<AssetBundle> Find(std::string_view name);
  static List<Handle<AssetBundle>> Loaded();
  static void UnloadAll();

  AssetBundle(std::string name, std::string hash, const Files& files);
  /// Over the files that a folder beside its own holds, which it moves there.
  AssetBundle(std::string name, std::string hash, const std::string& written,
              List<std::string> fileNames);

  const std::string& Name() const { return name_; }
  const List<std::string>& FileNames() const { return fileNames_; }
  /// Throws `KeyNotFoundError` when the bundle has no such file.
  std::string Read(const std::string& fileName) const;
  void Unload();

 private:
  std::string name_;
  std::string hash_;
  std::string folder_;
  List<std::string> fileNames_;
};

}  // namespace tresk
