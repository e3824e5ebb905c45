/*
 * Decides which folder this run stores its data in, and answers for it from one shared record.
 * `Open` tries the folder by writing in it, looks at what stands there and takes a lock. The first
 * check that fails is recorded as the problem, and a temporary folder takes its place. `Folder`
 * falls back on a temporary one too, so any path asked for before `Open` settles the choice and
 * makes a later `Open` throw.
 */
#include "platform/engine/services/profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/static.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

// An empty `folder` means that none has been chosen yet. `lock` stays -1 while a temporary folder
// serves.
struct OpenProfile {
  ~OpenProfile() {
    if (lock >= 0) close(lock);
  }

  std::optional<TemporaryDirectory> temporary;
  Optional<Profile::Unwritable> problem;
  std::string folder;
  // Empty until `DeviceId` is first called.
  std::string deviceId;
  int lock = -1;  // the system releases it however the process ends
};

OpenProfile& TheProfile() { return Singleton<OpenProfile>(); }

// Room for a few saves: a disk that has less is as good as full.
constexpr size_t kProbeBytes = 64 * 1024;

/// The error number of the first step that fails to make the folder and write a file in it, or 0.
int TryToWriteIn(const std::string& folder) {
  // With an error code the call reports a failure instead of throwing, and a folder that is
  // already there is no error.
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) return made.value();
  const std::string probe = JoinPath(folder, ".probe");
  // A probe left by a run that was killed is simply overwritten, hence no O_EXCL.
  const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) return errno;
  const std::string bytes(kProbeBytes, '\0');
  // A short write sets no error number, so an old one must not be left here to be taken for its
  // cause.
  errno = 0;
  // Some file systems find out that they have no room only when the data is forced to the disk,
  // hence the `fsync`.
  const bool written =
      write(file, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && fsync(file) == 0;
  // Taken before `close` and `unlink`, which may change it. If 4096 of the 65536 bytes were
  // written and errno is still 0, the answer is ENOSPC, which `Open` reports as a full disk.
  const int error = written ? 0 : errno ? errno : ENOSPC;
  close(file);
  unlink(probe.c_str());
  return error;
}

using Cause = Profile::Unwritable::Cause;

// What the game keeps in the folder, each of which must be of its kind if it is there.
constexpr const char* kFiles[] = {"lock",
                                  "device_id",
                                  "preferences.json",
                                  "preferences.key",
                                  "preferences.vector",
                                  "settings.json",
                                  "server/server.db",
                                  "server/server.db-wal",
                                  "server/server.db-shm",
                                  "server/store_receipt.key"};
constexpr const char* kFolders[] = {"server", "logs"};

/// The first entry of the wrong kind.
Optional<Profile::Unwritable> Misplaced(const std::string& folder) {
  namespace fs = std::filesystem;
  // With an error code these queries give false instead of throwing, so an entry that is missing
  // passes.
  std::error_code unused;
  for (const char* name : kFiles) {
    const auto path = JoinPath(folder, name);
    if (fs::is_directory(path, unused))
      return Profile::Unwritable{path, Cause::NotAFile, "a folder"};
  }
  for (const char* name : kFolders) {
    const auto path = JoinPath(folder, name);
    if (fs::exists(path, unused) && !fs::is_directory(path, unused)) {
      return Profile::Unwritable{path, Cause::NotAFolder, "a file"};
    }
  }
  return {};
}

/// Leaves the folder alone, and serves from a temporary one until the game has said why.
void Refuse(OpenProfile& profile, Profile::Unwritable problem) {
  profile.problem = std::move(problem);
  // Setting the folder also makes another `Open` throw, so a refusal is final for the run.
  profile.folder = profile.temporary.emplace().Path();
}

}  // namespace

// A variable that is set but empty counts as unset. With HOME=/home/user alone, the answer is
// /home/user/.local/share/tresk; with neither, the path starts from the current directory.
std::string Profile::DefaultFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data) return JoinPath(data, "tresk");
  const char* home = std::getenv("HOME");
  return JoinPath(home ? home : ".", ".local/share/tresk");
}

// The order matters: the write makes the folder that the later steps look into, and the kinds are
// checked before the lock, so that a folder named "lock" is reported as such and not as a failure
// to open it.
void Profile::Open(const std::string& folder) {
  OpenProfile& profile = TheProfile();
  if (!profile.folder.empty()) throw InvalidOperationError("A profile is already in use");
  if (const int error = TryToWriteIn(folder)) {
    // A user's used-up quota counts as a full disk; any other error is reported as read-only.
    const bool full = error == ENOSPC || error == EDQUOT;
    return Refuse(profile, {folder, full ? Cause::Full : Cause::ReadOnly, std::strerror(error)});
  }
  if (auto misplaced = Misplaced(folder)) return Refuse(profile, std::move(*misplaced));
  // The probe tried only the top folder, and these may have permissions of their own. One that is
  // missing is passed over.
  for (const char* name : kFolders) {
    const auto path = JoinPath(folder, name);
    if (DirectoryExists(path) && access(path.c_str(), W_OK | X_OK) != 0) {
      return Refuse(profile, {path, Cause::ReadOnly, std::strerror(errno)});
    }
  }
  const int lock = open(JoinPath(folder, "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return Refuse(profile, {folder, Cause::ReadOnly, std::strerror(errno)});
  // The lock, not the file, marks the profile as in use: a "lock" file left by an earlier run does
  // no harm. LOCK_NB makes a second game fail at once instead of waiting for the first to end.
  if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
    close(lock);
    return Refuse(profile, {folder, Cause::InUse, "another game has it open"});
  }
  profile.lock = lock;
  profile.folder = folder;
}

const Optional<Profile::Unwritable>& Profile::Problem() { return TheProfile().problem; }

const std::string& Profile::Folder() {
  OpenProfile& profile = TheProfile();
  if (profile.folder.empty()) profile.folder = profile.temporary.emplace().Path();
  return profile.folder;
}

std::string Profile::Path(std::string_view name) { return JoinPath(Folder(), name); }

// The file's id is used if it has one; if it is missing or blank, 16 random bytes become 32 hex
// digits. They are written before they are cached, so a failed write throws and leaves no id in
// memory that the disk lacks.
const std::string& Profile::DeviceId() {
  std::string& id = TheProfile().deviceId;
  if (!id.empty()) return id;
  const std::string path = Path("device_id");
  std::string stored = Trim(TryReadFile(path).ValueOrDefault());
  if (stored.empty()) {
    stored = ToHex(SecureRandomBytes(16));
    WriteFile(path, stored, FileAccess::OwnerOnly);
  }
  return id = stored;
}

}  // namespace tresk
