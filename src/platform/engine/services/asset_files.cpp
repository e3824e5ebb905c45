/*
 * Keeps an ordered list of folders, the shipped one first, which `Mount` extends and `Find`
 * searches from the front.
 */
#include "platform/engine/services/asset_files.h"

#include "platform/base/files.h"
#include "platform/base/static.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

struct AssetFolders {
  List<std::string> all{JoinPath(DirectoryName(ExecutableDirectory()), "assets")};
};

List<std::string>& Folders() { return Singleton<AssetFolders>().all; }

}  // namespace

std::string AssetFiles::Root() { return Folders().First(); }

Optional<std::string> AssetFiles::Find(std::string_view name, std::string_view extension) {
  const std::string file = std::string(name).append(extension);
  if (!IsSafeName(file)) return {};
  // The first folder with the file wins, so a mounted folder adds names but cannot replace a
  // shipped file.
  for (const auto& folder : Folders()) {
    if (std::string path = JoinPath(folder, file); FileExists(path)) return path;
  }
  return {};
}

List<std::string> AssetFiles::InEveryFolder(std::string_view fileName) {
  // Looks one level below the shipped folder only; mounted folders play no part.
  return ListDirectories(Root())
      .Select([&](const std::string& folder) { return JoinPath(folder, fileName); })
      .Where(FileExists);
}

// Each part between slashes must pass by itself, so "ui/icons/coin.svg" has three to check.
bool AssetFiles::IsSafeName(std::string_view name) { return Split(name, '/').All(IsPlainFileName); }

void AssetFiles::Mount(std::string folder) { Folders().Add(std::move(folder)); }

void AssetFiles::Unmount(const std::string& folder) { Folders().Remove(folder); }

}  // namespace tresk
