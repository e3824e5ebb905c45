#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"

namespace tresk::analytics {

/// Ships the log files to the storage whenever the main or the help-desk scene becomes active. A
/// file that cannot be sent waits for the next pass, until it is too old. The key pair is read from
/// the settings at each upload; without one, the archives stay on the device.
class RemoteLogSender final : public Component {
 public:
  void Awake() override;

  /// Starts a pass, which handles one file a frame.
  void UploadLogs();
  Promise<> Upload(std::string filePath);

  std::string bucket;
  std::string prefix = "logs/";
  std::string region = "us-west-2";
  std::string service = "s3";
  int maxDaysStorage = 20;

 private:
  Routine UploadPass();
  /// Takes a file from under whoever still writes to it, and gives it its archive's name.
  void SetAside(const std::string& logPath);
  void Compress(const std::string& inputPath);
  Promise<> UploadAndDelete(std::string archivePath);
  bool IsTooOld(const std::string& path) const;
  std::string ArchivePathOf(const std::string& setAsidePath) const;

  std::string logsDirectory;
  std::string setAsideDirectory;
  std::string compressedLogsDirectory;
  bool uploadRunning = false;
};

}  // namespace tresk::analytics
