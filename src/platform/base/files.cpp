#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/base/errors.h"
#include "platform/base/format.h"

namespace tresk {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const std::string& path,
                       std::error_code error = {errno, std::generic_category()}) {
  throw IoError(Format("Cannot {0} '{1}': {2}", action, path, error.message()));
}

class OpenFile {
 public:
  OpenFile(const std::string& path, int flags, mode_t mode = 0666)
      : path_(path), descriptor_(open(path.c_str(), flags | O_CLOEXEC, mode)) {
    if (descriptor_ < 0) Fail("open", path);
  }
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() { close(descriptor_); }

  std::string ReadAll() const {
    std::string contents;
    char buffer[16 * 1024];
    while (true) {
      const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor_, buffer, sizeof buffer));
      if (count < 0) Fail("read", path_);
      if (count == 0) return contents;
      contents.append(buffer, count);
    }
  }

  void WriteAll(std::string_view contents) const {
    while (!contents.empty()) {
      const ssize_t count =
          TEMP_FAILURE_RETRY(write(descriptor_, contents.data(), contents.size()));
      if (count < 0) Fail("write", path_);
      contents.remove_prefix(count);
    }
  }

  /// Returns whether the contents have reached the disk.
  bool Sync() const { return fsync(descriptor_) == 0; }
  /// Waits for every other holder of the lock, which lasts until the file is closed.
  void Lock() const { TEMP_FAILURE_RETRY(flock(descriptor_, LOCK_EX)); }

 private:
  std::string path_;
  int descriptor_;
};

std::string CreateFolderOf(const std::string& path) {
  const std::string folder = DirectoryName(path);
  if (folder.empty()) return ".";
  CreateDirectories(folder);
  return folder;
}

/// The entries of one type. The listing tells most entries' types, so only a link costs a look
/// at the disk (it is followed, as `FileExists` and `DirectoryExists` follow it).
List<std::string> ListEntries(const std::string& directory, fs::file_type wanted) {
  if (!DirectoryExists(directory)) return {};
  std::set<std::string> paths;
  std::error_code error;
  for (fs::directory_iterator entry(directory, error), end; entry != end; entry.increment(error)) {
    std::error_code ignored;
    const bool isWanted = wanted == fs::file_type::directory ? entry->is_directory(ignored)
                                                             : entry->is_regular_file(ignored);
    if (isWanted) paths.insert(entry->path());
  }
  if (error) Fail("list", directory, error);
  return List<std::string>::From(paths);
}

}  // namespace

std::string ReadFile(const std::string& path) { return OpenFile(path, O_RDONLY).ReadAll(); }

Optional<std::string> TryReadFile(const std::string& path) {
  if (access(path.c_str(), F_OK) != 0 && (errno == ENOENT || errno == ENOTDIR)) return {};
  return ReadFile(path);
}

namespace {

void Replace(const std::string& path, std::string_view contents, FileAccess access, bool durable) {
  // Writers take turns, so the draft can have a fixed name and killed processes pile none up.
  const OpenFile folder(CreateFolderOf(path), O_RDONLY | O_DIRECTORY);
  folder.Lock();
  const std::string draftPath = path + ".tmp";
  DeleteFile(draftPath);
  const OpenFile draft(draftPath, O_WRONLY | O_CREAT | O_EXCL,
                       access == FileAccess::OwnerOnly ? 0600 : 0666);
  try {
    draft.WriteAll(contents);
    if (durable && !draft.Sync()) Fail("write", path);
    MoveFile(draftPath, path);
  } catch (const IoError&) {
    unlink(draftPath.c_str());
    throw;
  }
  if (durable) folder.Sync();  // not every file system can
}

}  // namespace

void WriteFile(const std::string& path, std::string_view contents, FileAccess access) {
  Replace(path, contents, access, true);
}

void WriteScratchFile(const std::string& path, std::string_view contents) {
  Replace(path, contents, FileAccess::Default, false);
}

void AppendToFile(const std::string& path, std::string_view contents) {
  CreateFolderOf(path);
  OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).WriteAll(contents);
}

void MoveFile(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) != 0) Fail("replace", to);
}

void DeleteFile(const std::string& path) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path);
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

std::int64_t FileSize(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) Fail("measure", path, error);
  return static_cast<std::int64_t>(size);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

void CreateDirectories(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) Fail("create", path, error);
}

void DeleteDirectory(const std::string& path) {
  std::error_code error;
  fs::remove_all(path, error);
  if (error) Fail("delete", path, error);
}

List<std::string> ListFiles(const std::string& directory) {
  return ListEntries(directory, fs::file_type::regular);
}

List<std::string> ListDirectories(const std::string& directory) {
  return ListEntries(directory, fs::file_type::directory);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  return fs::path(directory) / fs::path(name).relative_path();
}

std::string DirectoryName(std::string_view path) { return fs::path(path).parent_path(); }
std::string FileName(std::string_view path) { return fs::path(path).filename(); }
std::string FileNameWithoutExtension(std::string_view path) { return fs::path(path).stem(); }
std::string FileExtension(std::string_view path) { return fs::path(path).extension(); }

bool IsPlainFileName(std::string_view name) {
  constexpr std::string_view kForbidden("/\\\0", 3);
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(kForbidden) == name.npos;
}

std::string ExecutableDirectory() { return fs::read_symlink("/proc/self/exe").parent_path(); }

TemporaryDirectory::TemporaryDirectory() : path_(fs::temp_directory_path() / "tresk-XXXXXX") {
  if (!mkdtemp(path_.data())) Fail("create", path_);
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace tresk
