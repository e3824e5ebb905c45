#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/base/files.h"

namespace tresk {

/// The folder of a game or a server that a journey starts: its logs, profile and data. It goes with
/// its owner, unless the test has failed by then: it is then copied first to
/// `failed/<suite.test>/<time>-<process>/<what>-<name>` beside the tests' programs (TRESK_KEPT
/// names another root), and where it went is told, so that the logs of a failure that comes once in
/// many runs can be read after it.
class KeptFolder {
 public:
  /// `what` ("game", "server") begins the kept copy's name.
  explicit KeptFolder(std::string what) : what_(std::move(what)) {}
  KeptFolder(const KeptFolder&) = delete;
  KeptFolder& operator=(const KeptFolder&) = delete;
  ~KeptFolder();

  const std::string& Path() const { return folder_.Path(); }
  std::string Path(std::string_view name) const { return folder_.Path(name); }

 private:
  std::string what_;
  TemporaryDirectory folder_;
};

}  // namespace tresk
