#pragma once

#include "accounts/sign_in/facebook_authentication_provider.h"
#include "platform/engine/scene/component.h"

namespace tresk::accounts {

/// The social network's sign-in, asking for its read permissions only where the player has
/// allowed tracking; elsewhere the login is the limited one, which asks for none.
class FacebookLimitedAuthenticationProvider final : public FacebookAuthenticationProvider {
 public:
  Task<FacebookLoginResult> Login() override;

  /// The name and picture that the last limited login saw; the graph is not asked after one.
  static Optional<sdk::SocialNetworkProfile> LimitedProfile();

 private:
  static Task<FacebookLoginResult> LogIn(List<std::string> permissions);
};

/// Starts the social network's SDK.
class SocialNetworkInitializer final : public Component {
 public:
  void Start() override;

 private:
  Task<> Initialize();
};

}  // namespace tresk::accounts
