/*
 * Moves log files through three folders: from the logs folder to "outgoing", from there compressed
 * into "archives", and from there to the storage. The files themselves are the only record of
 * progress, so each pass also picks up what an earlier one left behind. `uploadRunning` keeps two
 * passes from overlapping, but the uploads that a pass starts may outlive it.
 */
#include "analytics/remote_log/remote_log_sender.h"

#include "analytics/remote_log/aws_helper.h"
#include "foundation/logging/framework/file_compressor.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"
#include "platform/base/file_time.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"

namespace tresk::analytics {
namespace {

SimpleLogger& Log() { return *ServiceLocator::Log(); }

List<std::string> FilesIn(const std::string& directory, std::string_view extension) {
  return ListFiles(directory).Where(
      [&](const std::string& path) { return path.ends_with(extension); });
}

}  // namespace

void RemoteLogSender::Awake() {
  logsDirectory = Format("{0}/logs", Profile::Folder());
  setAsideDirectory = JoinPath(logsDirectory, "outgoing");
  compressedLogsDirectory = Format("{0}/logs/archives", Profile::Folder());
  Scenes::ActiveSceneChanged().Subscribe(this, [this](Handle<Scene>, Handle<Scene> active) {
    // The handle can be empty, so it is tested before its name is read.
    if (active && (active->Name() == "Main" || active->Name() == "HelpDesk")) UploadLogs();
  });
}

void RemoteLogSender::UploadLogs() {
  Log().Debug("Start uploading ...");
  if (uploadRunning) return Log().Debug("Upload already running ...");
  if (!DirectoryExists(compressedLogsDirectory)) {
    Log().Debug("Directory does not exists, creating directory");
    CreateDirectories(compressedLogsDirectory);
    Log().Debug("Created directory: {0} exists now? {1}", compressedLogsDirectory,
                DirectoryExists(compressedLogsDirectory));
  }
  StartRoutine(UploadPass());
}

Routine RemoteLogSender::UploadPass() {
  uploadRunning = true;
  // Clears the flag however the routine ends. If it stayed set, UploadLogs would turn away every
  // later pass.
  const ScopeGuard ended([this] { uploadRunning = false; });

  const auto logs = FilesIn(logsDirectory, ".log");
  Log().Debug("Starting upload operations with {0} files", logs.Count());
  // Each file is guarded by itself, so that one that fails does not keep the others from being
  // handled.
  for (const auto& path : logs) RunGuarded([&] { SetAside(path); });

  // The wait comes first, so that a line that another thread is writing is in the file.
  for (const auto& path : FilesIn(setAsideDirectory, ".log")) {
    co_await NextFrame();
    Log().Debug("Compressing file {0}", path);
    RunGuarded([&] {
      IsTooOld(path) ? Log().Debug("Deleting old file {0}", path) : Compress(path);
      // Reached only if Compress did not throw, so a log is deleted only once its archive is
      // written or it is too old.
      DeleteFile(path);
    });
  }

  for (const auto& path : FilesIn(compressedLogsDirectory, ".gz")) {
    co_await NextFrame();
    if (!FileExists(path)) continue;  // an upload of the previous pass has ended meanwhile
    Log().Debug("Uploading file {0}", path);
    if (IsTooOld(path)) {
      Log().Debug("Deleting old compressed file {0}", path);
      RunGuarded([&] { DeleteFile(path); });
    } else if (Settings::Find(AwsHelper::kSecretKeySetting)) {
      Log().Debug("Uploading compressed file {0}", path);
      // The pass does not wait for the upload, so a slow connection does not hold up the remaining
      // files.
      UploadAndDelete(path).Forget();
    }
  }
}

void RemoteLogSender::SetAside(const std::string& logPath) {
  CreateDirectories(setAsideDirectory);
  // A namesake of the same second may still be waiting.
  for (DateTime created = FileCreationTime(logPath);; created = created.AddSeconds(1)) {
    const std::string path = JoinPath(
        setAsideDirectory, Format("{0:yyyy-MM-ddTHH.mm.ssK}_{1}", created, FileName(logPath)));
    // The archive's name is checked as well, since the set-aside file may be gone while its
    // archive still waits, and compressing a namesake would write to the same path. If the name
    // for 10.15.30 is taken in either folder, 10.15.31 is tried next, and so on.
    if (!FileExists(path) && !FileExists(ArchivePathOf(path))) return MoveFile(logPath, path);
  }
}

void RemoteLogSender::Compress(const std::string& inputPath) {
  Log().Debug("[RemoteLog] Start compressing {0}", FileName(inputPath));
  GZipFileCompressor::CompressFile(inputPath, ArchivePathOf(inputPath));
}

// Takes the path by value, because the coroutine goes on after the loop variable it was called
// with has gone.
Promise<> RemoteLogSender::UploadAndDelete(std::string archivePath) {
  co_await Upload(archivePath);
  // A failed upload throws before this line, which leaves the archive for the next pass.
  DeleteFile(archivePath);
}

Promise<> RemoteLogSender::Upload(std::string filePath) {
  if (filePath.empty()) throw ArgumentError("[RemoteLog] Invalid Upload: Empty file path.");
  std::string contents = ReadFile(filePath);
  // An empty archive is never sent; it stays until its age removes it.
  if (contents.empty()) throw IoError("[RemoteLog] Invalid Upload: Empty contents.");
  Log().Debug("[RemoteLog] Start uploading {0} ({1}KB)", FileName(filePath),
              static_cast<double>(contents.size()) / 1000);

  AwsHelper storage(Settings::Get(AwsHelper::kSecretKeySetting),
                    Settings::Get(AwsHelper::kAccessKeySetting), service, region);
  // The object's key depends only on the prefix and the file name, so a repeated upload goes to
  // the same object instead of adding another.
  const HttpResponse response = co_await net::SendHttp(
      storage.GetRequest(bucket, prefix + FileName(filePath), std::move(contents), "private"));
  // A network error brings no usable status, so it is told apart from an answer that reports
  // failure, whose status and body go into the exception.
  if (response.IsNetworkError()) throw IoError(Format("[RemoteLog] Error: {0}", response.Error()));
  if (!response.IsSuccess()) {
    throw HttpError(response.status,
                    Format("[RemoteLog] Response: {0}\n{1}", response.status, response.body));
  }
  Log().Debug("[RemoteLog] Upload Done: {0}", true);
}

bool RemoteLogSender::IsTooOld(const std::string& path) const {
  // The age is that of the file at hand, so an archive's days count from its compression and not
  // from the first log line.
  return FileCreationTime(path).AddDays(maxDaysStorage) < DateTime::UtcNow();
}

std::string RemoteLogSender::ArchivePathOf(const std::string& setAsidePath) const {
  // "a.log" becomes "a.log.gz". The last loop of UploadPass finds archives by this ending.
  return JoinPath(compressedLogsDirectory, FileName(setAsidePath) + ".gz");
}

}  // namespace tresk::analytics
