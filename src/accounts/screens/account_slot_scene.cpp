#include "accounts/screens/login_buttons.h"
#include "navigation/screens.h"
#include "social/profile/profile_slots.h"
#include "ui/kit/kit.h"

namespace tresk::accounts {
namespace {

/// The profile's account buttons: sign in while a guest, sign out while linked.
void BuildAccountButtons(Node slot, Node panel) {
  auto& buttons = slot.Add<NewLoginButtons>();
  navigation::ConnectFiller(panel, buttons);

  buttons.loginContainer = kit::Column(slot, "Login", {.gap = 12});
  auto& facebook = kit::Button(buttons.loginContainer, "FacebookLogin",
                               {.label = "LoginWithFacebook", .hue = kit::Hue::Blue})
                       .node.Add<FacebookLoginButton>();
  facebook.GetNode().Get<Button>()->onClick.Subscribe(facebook,
                                                      [&facebook] { facebook.OnClick().Forget(); });
  const auto apple =
      kit::SecondaryButton(buttons.loginContainer, "AppleLogin", {.label = "LoginWithApple"});
  auto& appleLogin = apple.node.Add<AppleLoginButton>();
  apple->onClick.Subscribe(appleLogin, [&appleLogin] { appleLogin.OnClick().Forget(); });
  buttons.appleLogin = apple;

  buttons.logoutContainer = kit::Column(slot, "Linked", {.gap = 12});
  auto& logout = kit::SecondaryButton(buttons.logoutContainer, "Logout", {.label = "Logout"})
                     .node.Add<LogoutButton>();
  logout.GetNode().Get<Button>()->onClick.Subscribe(logout,
                                                    [&logout] { logout.OnClick().Forget(); });
  // The last of the profile: room to scroll it clear of the banner.
  kit::Space(slot, 120);
}

}  // namespace

void InstallScreens(AppBuilder& app) {
  social::AddProfileSlot(
      app, {.place = social::ProfileSlot::Place::Account, .build = BuildAccountButtons});
}

}  // namespace tresk::accounts
