#pragma once

#include "data/user/external_ids.h"
#include "navigation/authorities/authority.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/date_time.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Text;
}
namespace tresk::data {
class TreskUser;
}
namespace tresk::store {
class CurrencyPanel;
}

namespace tresk::accounts {

class AppleLoginButton;
class FacebookLoginButton;
class SocialLoginButton;

/// Now and then invites a guest to link a social account: after a lost match, and on the profile.
class LoginSocialAuthority final
    : public navigation::CrossSceneAuthority,
      public navigation::IEntryPointHandler<navigation::ExitGamePanelEntryPoint>,
      public navigation::IEntryPointHandler<navigation::EnterProfilePanelEntryPoint> {
 public:
  float Priority() const override { return 650; }
  navigation::AuthorityDirective Execute(const navigation::ExitGamePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override;
  navigation::AuthorityDirective Execute(const navigation::EnterProfilePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override;
  /// Opens the popup unless it opened less than `days` ago or the player is linked.
  navigation::AuthorityDirective CheckDays(int days);

  /// The date before which the popup does not come again; the latest date means never.
  static DateTime LastSeen();
  static void SetLastSeen(DateTime date);
};

/// A player with a context: the one that "InvoluntaryLogoutPopup" shows.
struct TreskUserContext : RefCounted, navigation::IPanelContext {
  explicit TreskUserContext(Ref<data::TreskUser> user) : User(std::move(user)) {}
  Ref<data::TreskUser> User;
  /// How the player signs in, where the record, as others see it, does not say.
  Optional<data::KorvexAccountTypes> network;
};

/// Turns a player's id into that player's record.
class TreskUserContextProvider final
    : public navigation::ArgsAwareCachingPanelContextProvider<
          TreskUserContext, navigation::StringPanelContextProviderArgs> {
 protected:
  Promise<Ref<TreskUserContext>> DoGetContext(
      Ref<navigation::StringPanelContextProviderArgs> args) override;
};

/// Finds a guest whose device last played with a linked account, and offers that account back,
/// once, until a sign-in or sign-out says otherwise.
class InvoluntaryLogoutAuthority final
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  void Awake() override;
  float Priority() const override { return 1180; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override;

  static bool PopupSeen();
  static void SetPopupSeen(bool seen);

 protected:
  List<std::string> RelatedPanelNames() const override { return {"InvoluntaryLogoutPopup"}; }

 private:
  void UserManagerOnLoginLogout();
};

/// Shows the account of "InvoluntaryLogoutPopup", and signs in to it.
class InvoluntaryLogoutFiller final : public Component {
 public:
  /// Shows nothing for a context that is no `TreskUserContext`.
  void Fill(Ref<navigation::IPanelContext> context);
  void Fill(Ref<data::TreskUser> shown);
  Task<> LoginButtonClicked();

  Handle<ui::UserInfoPanel> userInfo;
  Handle<store::CurrencyPanel> coins;
  Handle<store::CurrencyPanel> tokens;
  Handle<FacebookLoginButton> facebookLogin;
  Handle<AppleLoginButton> appleLogin;
  Ref<data::TreskUser> user;

 private:
  Optional<data::KorvexAccountTypes> network_;
};

/// "LoginSocialPopup": what linking pays. Its sign-in buttons do the signing in; either puts the
/// popup off for good.
class LoginPopupFiller final : public Component {
 public:
  void Fill();
  void Login();
  /// Puts the popup away, then signs in with the button's network.
  Task<> LoginWith(Handle<SocialLoginButton> button);

  Handle<Text> tokensLabel;
};

/// The two authorities and their popups.
void InstallAuthorities(AppBuilder& app);

}  // namespace tresk::accounts
