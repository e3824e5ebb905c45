#include "platform/engine/services/asset_bundle.h"

#include "platform/base/background.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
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

/// What the bundle's folder holds: the hash of the bundle it was written from, and each file's
/// size. It is deleted before the folder changes and written after, so a start that finds it
/// matching takes the folder as it is, rather than writing every file afresh.
std::string StampPath(const std::string& name) { return CachePath(name, ".files.json"); }

void ForgetStamp(const std::string& name) {
  if (FileExists(StampPath(name))) DeleteFile(StampPath(name));
}

/// Without it the next start writes the folder again, so a failure costs only time.
void WriteStamp(const std::string& name, std::string_view hash, const std::string& folder,
                const List<std::string>& fileNames) {
  try {
    Json sizes = Json::Object();
    for (const auto& fileName : fileNames) {
      sizes.Set(fileName, FileSize(JoinPath(folder, fileName)));
    }
    Json stamp = Json::Object();
    stamp.Set("hash", std::string(hash));
    stamp.Set("files", std::move(sizes));
    WriteScratchFile(StampPath(name), stamp.ToString());
  } catch (const IoError&) {
  }
}

/// The files of the folder that an earlier load of the same bundle left whole, if it did.
Optional<List<std::string>> StampedFiles(const std::string& name, std::string_view hash) {
  const auto text = TryReadFile(StampPath(name));
  const auto stamp = text ? Json::TryParse(*text) : Optional<Json>();
  if (!stamp || !stamp->IsObject() || !stamp->Contains("hash") || !stamp->Contains("files") ||
      !(*stamp)["hash"].IsString() || !EqualsIgnoreCase((*stamp)["hash"].AsString(), hash)) {
    return {};
  }
  const std::string folder = CachePath(name, ".files");
  List<std::string> names;
  for (const auto& [fileName, size] : (*stamp)["files"].Members()) {
    const std::string path = JoinPath(folder, fileName);
    if (!AssetFiles::IsSafeName(fileName) || !size.IsInteger() || !FileExists(path) ||
        FileSize(path) != size.AsInt64()) {
      return {};
    }
    names.Add(fileName);
  }
  return names;
}

/// Numbers the folders that loads write their files into before they take the bundle's own.
struct FolderCount {
  int count = 0;
};

int NextFolder() { return ++Singleton<FolderCount>().count; }

// Touches nothing of the game's, as the two below, so that a background job may run it.
void WriteFolder(const std::string& folder, const AssetBundle::Files& files) {
  DeleteDirectory(folder);
  for (const auto& [fileName, contents] : files) {
    WriteScratchFile(JoinPath(folder, fileName), contents);
  }
}

/// Off the main thread; a folder left behind is deleted with the cache.
Task<> Discard(std::string folder) {
  co_await Background::RunWithoutChance([folder] {
    try {
      DeleteDirectory(folder);
    } catch (const IoError&) {
    }
  });
}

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
  // The files are written beside the folder that a loaded version of the bundle may be reading,
  // which they replace on the main thread, between two frames.
  // A folder that an earlier run wrote from the same bundle serves as it is.
  const std::string own = CachePath(name, ".files");
  const bool mayReuse = !Find(name);
  std::string written = CachePath(name, Format(".files-{0}", NextFolder()));
  auto unpacked = co_await Background::RunWithoutChance([name, path, hash, written, own, mayReuse] {
    const auto bytes = TryReadFile(path);
    if (!bytes || !HasHash(*bytes, hash)) {
      throw IoError("The bundle " + name + " is not in the cache");
    }
    if (mayReuse) {
      if (auto stamped = StampedFiles(name, hash)) return std::pair(own, std::move(*stamped));
    }
    List<std::string> names;
    try {
      const Files files = Unpack(*bytes);
      WriteFolder(written, files);
      for (const auto& [fileName, contents] : files) names.Add(fileName);
    } catch (...) {
      DeleteDirectory(written);
      throw;
    }
    return std::pair(written, std::move(names));
  });
  auto& [folder, fileNames] = unpacked;
  // Another load may have ended meanwhile.
  if (const Handle<AssetBundle> loaded = Find(name)) {
    if (EqualsIgnoreCase(loaded->hash_, hash)) {
      if (folder != own) Discard(folder).Forget();
      co_return loaded;
    }
    // It has taken the folder, whose files are then no longer those stamped.
    if (folder == own) co_return co_await LoadLater(std::move(name), std::move(hash));
    loaded->Unload();
  }
  Bundles().Add(MakeRef<AssetBundle>(name, hash, folder, std::move(fileNames)));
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
  ForgetStamp(name_);
  DeleteDirectory(folder_);
  // Each load writes them afresh from the bundle, which is kept durably: waiting for the disk
  // here would hold up the frame that loads it.
  for (const auto& [fileName, contents] : files) {
    WriteScratchFile(JoinPath(folder_, fileName), contents);
    fileNames_.Add(fileName);
  }
  WriteStamp(name_, hash_, folder_, fileNames_);
  AssetFiles::Mount(folder_);
}

AssetBundle::AssetBundle(std::string name, std::string hash, const std::string& written,
                         List<std::string> fileNames)
    : name_(std::move(name)),
      hash_(std::move(hash)),
      folder_(CachePath(name_, ".files")),
      fileNames_(std::move(fileNames)) {
  // Two renames put the files in place, and the old ones are deleted later.
  if (written != folder_) {
    ForgetStamp(name_);
    if (DirectoryExists(folder_)) {
      const std::string old = Format("{0}-old-{1}", folder_, NextFolder());
      DeleteDirectory(old);  // left by an earlier run that ended first
      MoveFile(folder_, old);
      Discard(old).Forget();
    }
    MoveFile(written, folder_);
    WriteStamp(name_, hash_, folder_, fileNames_);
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
