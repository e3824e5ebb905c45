#pragma once

#include <string>

#include "platform/sdk/stand_in.h"

namespace tresk::sdk {

/// Who the player is to a sign-in stand-in, by the settings "SERVICE.account" and "SERVICE.name";
/// without them, somebody who has only this device, with a name of the stand-in's own.
class LocalIdentity {
 public:
  explicit LocalIdentity(const std::string& service);

  const std::string& Name() const { return name_; }
  /// The same id that the server reads from a token.
  std::string UserId() const;
  /// A token that the server accepts for the next sixty days.
  std::string NewToken() const;
  DialogTexts SignInDialog() const;

 private:
  std::string account_;
  std::string name_;
};

}  // namespace tresk::sdk
