#pragma once

#include <string>
#include <string_view>

#include "platform/base/enum_names.h"

namespace tresk::cloud {

/// What the server thinks of the running version of the app.
struct VersionCheck {
  enum class Status { OK, UPDATE_REQUIRED, UPDATE_RECOMMENDED };

  Status status = Status::OK;
  std::string version;
};
TRESK_ENUM_NAMES(VersionCheck::Status, OK, UPDATE_REQUIRED, UPDATE_RECOMMENDED);

/// Reads a status by name or number. "false" demands an update; whatever else is `OK`.
VersionCheck::Status ParseVersionCheck(std::string_view versionCheckStatus);

}  // namespace tresk::cloud
