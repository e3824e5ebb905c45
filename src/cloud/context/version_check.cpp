/*
 * Turns the server's text about the app's version into a status, and never reports text that it
 * does not know as an error.
 */
#include "cloud/context/version_check.h"

#include "platform/base/text.h"

namespace tresk::cloud {

VersionCheck::Status ParseVersionCheck(std::string_view versionCheckStatus) {
  using Status = VersionCheck::Status;
  if (const auto status = TryParseEnum<Status>(versionCheckStatus, LetterCase::Ignore)) {
    return *status;
  }
  // " False " demands an update, while an empty text counts as `OK`.
  return EqualsIgnoreCase(Trim(versionCheckStatus), "false") ? Status::UPDATE_REQUIRED : Status::OK;
}

}  // namespace tresk::cloud
