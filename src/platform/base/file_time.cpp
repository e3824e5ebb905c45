#include "platform/base/file_time.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/base/errors.h"

namespace tresk {

DateTime FileCreationTime(const std::string& path) {
  struct statx file{};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &file) != 0) {
    throw IoError("Cannot read the times of " + path);
  }
  const auto changed = file.stx_mtime.tv_sec;
  const bool knowsBirth = (file.stx_mask & STATX_BTIME) != 0;
  return DateTime::FromUnixSeconds(knowsBirth ? std::min(file.stx_btime.tv_sec, changed) : changed);
}

}  // namespace tresk
