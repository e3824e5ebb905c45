#include "platform/engine/services/asset_bundle.h"

#include "platform/base/background.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/services/profile.h"

namespace tresk {
namespace {

constexpr std::string_view kCacheFolder = "bundles";

struct LoadedBundles {
  List<Ref<AssetBundle>> all;
};

List<Ref<AssetBundle>>& Bundles() { return Singleton<LoadedBundles>().all; }

std::string CachePath(const std::string& name, std::string_view extension) {
  if (!IsPlainFileName(name)) throw ArgumentError("Not a name for a bundle: " + name, "name");
  return JoinPath(Profile::Path(kCacheFolder), name).append(extension);
}

bool HasHash(std::string_view bytes, std::string_view hash) {
  return EqualsIgnoreCase(AssetBundle::HashOf(bytes), hash);
}

Optional<std::string> ReadCached(const std::string& name, std::string_view hash) {
  auto bytes = TryReadFile(CachePath(name, ".bundle"));
  return bytes && HasHash(*bytes, hash) ? bytes : Optional<std::string>();
}

AssetBundle::Files Unpack(std::string_view bytes) {
  AssetBundle::Files files;
  const Json index = Json::Parse(Gunzip(bytes));
  for (const auto& [name, contents] : index.Members()) {
    if (!AssetFiles::IsSafeName(name)) throw FormatError("A bundle may not hold the file " + name);
    files[name] = FromBase64(contents.AsString());
  }
  return files;
}

// Touches nothing of the game's, so that a background job may run it.
void StoreAt(const std::string& name, const std::string& path, std::string_view bytes,
             std::string_view hash) {
  if (!HasHash(bytes, hash)) throw FormatError("The bundle " + name + " does not match its hash");
  Unpack(bytes);
  WriteFile(path, bytes);
}

}  // namespace

std::string AssetBundle::Pack(const Files& files) {
  Json index = Json::Object();
  for (const auto& [name, contents] : files) index.Set(name, ToBase64(contents));
  return Gzip(index.ToString());
}

std::string AssetBundle::HashOf(std::string_view bytes) { return ToHex(Sha256(bytes)); }

void AssetBundle::Store(const std::string& name, std::string_view bytes, std::string_view hash) {
  StoreAt(name, CachePath(name, ".bundle"), bytes, hash);
}

Task<> AssetBundle::StoreLater(std::string name, std::string bytes, std::string hash) {
  const std::string path = CachePath(name, ".bundle");
  co_await Background::RunWithoutChance(
      [name, path, bytes = std::move(bytes), hash] { StoreAt(name, path, bytes, hash); });
}

Task<bool> AssetBundle::IsCachedLater(std::string name, std::string hash) {
  const std::string path = CachePath(name, ".bundle");
  co_return co_await Background::RunWithoutChance([path, hash] {
    const auto bytes = TryReadFile(path);
    return bytes && HasHash(*bytes, hash);
  });
}

bool AssetBundle::IsCached(const std::string& name, std::string_view hash) {
  return ReadCached(name, hash).HasValue();
}

void AssetBundle::ClearCache() {
  UnloadAll();
  DeleteDirectory(Profile::Path(kCacheFolder));
}

Handle<AssetBundle> AssetBundle::Load(const std::string& name, std::string_view hash) {
  if (const auto loaded = FindLoaded(name, hash)) return loaded;
  const auto bytes = ReadCached(name, hash);
  if (!bytes) throw IoError("The bundle " + name + " is not in the cache");
  if (const auto loaded = Find(name)) loaded->Unload();
  Bundles().Add(MakeRef<AssetBundle>(name, std::string(hash), Unpack(*bytes)));
  return Bundles().Last();
}

Task<Handle<AssetBundle>> AssetBundle::LoadLater(std::string name, std::string hash) {
  if (const auto loaded = FindLoaded(name, hash)) co_return loaded;
  const std::string path = CachePath(name, ".bundle");
  const Files files = co_await Background::RunWithoutChance([name, path, hash] {
    const auto bytes = TryReadFile(path);
    if (!bytes || !HasHash(*bytes, hash)) {
      throw IoError("The bundle " + name + " is not in the cache");
    }
    return Unpack(*bytes);
  });
  // Another load may have ended meanwhile; the files are written here, as `AssetFiles` reads them.
  if (const Handle<AssetBundle> loaded = Find(name)) {
    if (EqualsIgnoreCase(loaded->hash_, hash)) co_return loaded;
    loaded->Unload();
  }
  Bundles().Add(MakeRef<AssetBundle>(name, hash, files));
  co_return Bundles().Last();
}

Handle<AssetBundle> AssetBundle::FindLoaded(std::string_view name, std::string_view hash) {
  const Handle<AssetBundle> loaded = Find(name);
  return loaded && EqualsIgnoreCase(loaded->hash_, hash) ? loaded : Handle<AssetBundle>();
}

Handle<AssetBundle> AssetBundle::Find(std::string_view name) {
  return Bundles().FirstOrDefault([&](const auto& bundle) { return bundle->Name() == name; });
}

List<Handle<AssetBundle>> AssetBundle::Loaded() {
  return List<Handle<AssetBundle>>::From(Bundles());
}

void AssetBundle::UnloadAll() {
  for (const auto& bundle : Loaded()) bundle->Unload();
}

AssetBundle::AssetBundle(std::string name, std::string hash, const Files& files)
    : name_(std::move(name)), hash_(std::move(hash)), folder_(CachePath(name_, ".files")) {
  DeleteDirectory(folder_);
  // Each load writes them afresh from the bundle, which is kept durably: waiting for the disk
  // here would hold up the frame that loads it.
  for (const auto& [fileName, contents] : files) {
    WriteScratchFile(JoinPath(folder_, fileName), contents);
    fileNames_.Add(fileName);
  }
  AssetFiles::Mount(folder_);
}

std::string AssetBundle::Read(const std::string& fileName) const {
  if (fileNames_.Contains(fileName)) return ReadFile(JoinPath(folder_, fileName));
  throw KeyNotFoundError("The bundle " + name_ + " has no file " + fileName);
}

void AssetBundle::Unload() {
  AssetFiles::Unmount(folder_);
  MarkDestroyed();
  Bundles().Remove(Ref<AssetBundle>(this));
}

}  // namespace tresk
