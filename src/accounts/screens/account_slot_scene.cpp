/*
 * Builds the account buttons for two slots of the profile and registers both builders with the app
 * as profile parts. A builder creates the button nodes, stores them in a component on the slot and
 * subscribes the clicks. It does not look at the account itself: for the newer buttons,
 * `NewLoginButtons::Fill` picks the container that shows. The clicks start tasks that are not
 * awaited here.
 */
#include "accounts/legacy/login_panels.h"
#include "accounts/migration/migration_reward.h"
#include "accounts/screens/login_buttons.h"
#include "navigation/screens.h"
#include "platform/engine/text/text.h"
#include "social/profile/profile_slots.h"
#include "ui/kit/kit.h"

namespace tresk::accounts {
namespace {

/// The profile's account buttons: sign in while a guest, sign out while linked.
void BuildAccountButtons(Node slot, Node panel) {
  auto& buttons = slot.Add<NewLoginButtons>();
  navigation::ConnectFiller(panel, buttons);

  // `Fill` switches this container and `logoutContainer` without checking them, so both must be
  // assigned before it first runs.
  buttons.loginContainer = kit::Column(slot, "Login", {.gap = 12});
  auto& facebook = kit::Button(buttons.loginContainer, "FacebookLogin",
                               {.label = "LoginWithFacebook", .hue = kit::Hue::Blue})
                       .node.Add<FacebookLoginButton>();
  // Capturing the reference `facebook` by reference binds the lambda to the component itself, not
  // to the local name, so it outlives this function. The component sits on the button's own node.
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
}

/// The older popup's pair: the network's button, which also unlinks, and the maker id's.
void BuildOlderLoginButtons(Node slot, Node) {
  auto& buttons = slot.Add<LoginButtons>();
  // This builder ignores its panel argument and connects no filler, unlike `BuildAccountButtons`;
  // it sets this flag instead.
  buttons.autoFill = true;
  const auto row = kit::Column(slot, "Buttons", {.gap = 8});
  const auto facebook =
      kit::Button(row, "FacebookLogin", {.label = "LoginWithFacebook", .hue = kit::Hue::Blue});
  auto& facebookLogin = facebook.node.Add<FacebookLoginButton>();
  facebook->onClick.Subscribe(facebookLogin,
                              [&facebookLogin] { facebookLogin.OnClick().Forget(); });
  buttons.fbButton = facebook.node;
  buttons.fbLabel = facebook.node.GetInChildren<Text>();
  const auto qf = kit::SecondaryButton(row, "QFLogin", {.label = "LoginWithQF"});
  // `OnClick` is called here without an object, so no component goes on this button's node and
  // `buttons` stands as the subscriber.
  qf->onClick.Subscribe(buttons, [] { QFIDButton::OnClick().Forget(); });
  buttons.qfButton = qf.node;
  buttons.qfLabel = qf.node.GetInChildren<Text>();
}

}  // namespace

void InstallScreens(AppBuilder& app) {
  app.Add(social::ProfilePart{.slot = social::ProfileSlot::Account, .build = BuildAccountButtons});
  app.Add(social::ProfilePart{.slot = social::ProfileSlot::OlderPopupLogin,
                              .build = BuildOlderLoginButtons});
}

}  // namespace tresk::accounts
