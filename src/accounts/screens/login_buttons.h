#pragma once

#include "data/user/external_ids.h"
#include "foundation/values/condition.h"
#include "platform/base/event.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class AppBuilder;
class Button;
}  // namespace tresk

namespace tresk::accounts {

/// A button that signs in with one social network, or out of it when the player is linked. The
/// calls go through the user manager; the button adds the dark screen, the error toast and, after
/// a success, the restart under the new account.
class SocialLoginButton : public Component {
 public:
  Task<> OnClick();
  /// For a login screen: makes an account for a credential that has none.
  Task<> OnClickLoginScreen();

  Event<> OnSuccess;
  Event<> OnFailure;

 protected:
  explicit SocialLoginButton(data::KorvexAccountTypes accountType) : accountType_(accountType) {}

 private:
  Task<> SignIn(bool shouldGenerateUser, bool shouldTriggerLoginLogout);

  data::KorvexAccountTypes accountType_;
};

class FacebookLoginButton final : public SocialLoginButton {
 public:
  FacebookLoginButton() : SocialLoginButton(data::KorvexAccountTypes::Facebook) {}
};

class AppleLoginButton final : public SocialLoginButton {
 public:
  AppleLoginButton() : SocialLoginButton(data::KorvexAccountTypes::Apple) {}
};

/// Signs out of the social network, which restarts the game as a guest.
class LogoutButton final : public Component {
 public:
  Task<> OnClick();
  /// For a login screen: restarts whatever the outcome, without a word.
  Task<> OnClickLoginScreen();

  Event<> OnSuccess;
  Event<> OnFailure;
};

/// The account buttons of the profile: sign in while a guest, sign out while linked.
class NewLoginButtons final : public Component {
 public:
  void Fill();

  Node loginContainer;
  Node logoutContainer;
  Handle<Button> appleLogin;
};

/// Whether the player's linked account is of the kinds in `social`, compared bit by bit; `Unknown`
/// asks for no link at all.
class HasSocialNetworkCondition final : public ICondition {
 public:
  bool Evaluate() override;

  data::KorvexAccountTypes social = data::KorvexAccountTypes::Unknown;
};

/// The failure path that every account button shares: the log, the toast, the dark screen off.
void ShowSignInFailure(const ErrorPtr& error);
/// Whether the player is linked to a social network now; false before the sign-in service exists.
bool ConnectedToSocial();

/// The account buttons of the profile.
void InstallScreens(AppBuilder& app);

}  // namespace tresk::accounts
