#pragma once

#include <string>

#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk::sdk {

struct AppleSignInResult {
  std::string idToken;
  std::string userId;
  std::string displayName;
  std::string authorizationCode;
  /// Empty after a success.
  std::string error;
};

/// One Apple sign-in. Its stand-in is "apple", and the settings "apple.account" and "apple.name"
/// say who the player is there.
class SignInWithApple final : public Component {
 public:
  Task<AppleSignInResult> Login();
};

}  // namespace tresk::sdk
