#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/base/optional.h"

// Paths and contents are plain strings. Whatever fails throws IoError, naming the path.
namespace tresk {

enum class FileAccess { Default, OwnerOnly };

std::string ReadFile(const std::string& path);
/// Gives nothing when there is no such file.
Optional<std::string> TryReadFile(const std::string& path);
/// Replaces the file in one durable step, making its folders: whenever the process dies, the file
/// holds either its old or its new contents.
void WriteFile(const std::string& path, std::string_view contents,
               FileAccess access = FileAccess::Default);
/// The same, for a file that is made again at each use, from what is kept elsewhere: it does not
/// wait for the disk, so a crash of the whole system may leave it damaged.
void WriteScratchFile(const std::string& path, std::string_view contents);
void AppendToFile(const std::string& path, std::string_view contents);
/// Replaces whatever is at `to`.
void MoveFile(const std::string& from, const std::string& to);
/// Does nothing when there is no such file.
void DeleteFile(const std::string& path);
bool FileExists(const std::string& path);
std::int64_t FileSize(const std::string& path);

bool DirectoryExists(const std::string& path);
void CreateDirectories(const std::string& path);
/// Removes the folder with all that it holds; does nothing when there is none.
void DeleteDirectory(const std::string& path);
/// The paths of a folder's own files or folders, sorted; empty when there is no such folder.
List<std::string> ListFiles(const std::string& directory);
List<std::string> ListDirectories(const std::string& directory);

/// `name` under `directory`, even if it begins with a slash.
std::string JoinPath(std::string_view directory, std::string_view name);
std::string DirectoryName(std::string_view path);
std::string FileName(std::string_view path);
std::string FileNameWithoutExtension(std::string_view path);
std::string FileExtension(std::string_view path);  // with its dot
/// Whether a name that came from outside names an entry of the folder it is joined to.
bool IsPlainFileName(std::string_view name);

/// The folder of the running program.
std::string ExecutableDirectory();

/// A new empty folder that is removed, with its contents, when this object goes.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory();

  const std::string& Path() const { return path_; }
  std::string Path(std::string_view name) const { return JoinPath(path_, name); }

 private:
  std::string path_;
};

}  // namespace tresk
