/*
 * Builds the login screen's node tree and connects it to a LoginController: sign-in buttons in a
 * column, then two popup layers that start hidden. A direct button reports the click and then
 * signs in; Quillfen and Device instead open a popup, whose confirm button does both. The
 * controller's node fields are filled here and are what its Awake and popup methods switch on and
 * off.
 */
#include "accounts/login_controller.h"
#include "accounts/migration/migration_reward.h"
#include "accounts/screens/login_buttons.h"
#include "platform/engine/scene/template.h"
#include "ui/kit/kit.h"

namespace tresk::accounts {
namespace {

using Self = LoginController;

/// A button of the login screen: the analytics first, then the sign-in itself.
template <class T>
Node SignInButton(Node parent, const std::string& name, const std::string& label,
                  void (Self::*report)(), Self& controller) {
  const auto piece = kit::Button(parent, name, {.label = label, .hue = kit::Hue::Blue});
  auto& button = piece.node.Add<T>();
  // The button component is passed as the subscriber. It and the controller are captured by
  // reference, so both must live as long as clicks can arrive; report is copied.
  piece->onClick.Subscribe(button, [&button, &controller, report] {
    (controller.*report)();
    button.OnClickLoginScreen().Forget();
  });
  return piece.node;
}

}  // namespace

// No login screen is forced on the player at the start: the step puts this away once built.
LoginController& BuildLoginScreen(const Node& node) {
  auto& controller = node.Add<Self>();
  const auto column = kit::Column(node, "LoginButtons", {.gap = 16});
  controller.facebookLogin = SignInButton<FacebookLoginButton>(
      column, "Facebook", "LoginWithFacebook", &Self::OnClick_ConnectWithFacebook, controller);
  controller.appleLogin = SignInButton<AppleLoginButton>(
      column, "Apple", "LoginWithApple", &Self::OnClick_ConnectWithAppleId, controller);
  // Opens a popup instead of signing in, so this click does not count as a confirm; the Connect
  // button below reports that.
  controller.quillfenLogin =
      kit::SecondaryButton(
          column, "Quillfen",
          {.label = "LoginWithQF", .onClick = {controller, &Self::OpenQuillfenLoginPopup}})
          .node;
  kit::LinkButton(
      column, "Device",
      {.label = "AccountDeletion_Device", .onClick = {controller, &Self::OpenDeviceLoginPopup}});

  controller.quillfenLoginPopup = kit::Layer(node, "QuillfenLoginPopup");
  const auto qfid = kit::PopupCard(controller.quillfenLoginPopup,
                                   {.title = "QFIDPlayers_Title",
                                    .onClose = {controller, &Self::CloseQuillfenLoginPopup},
                                    .visible = true});
  auto& players = qfid.node.Add<QFIDPlayersPopupFiller>();
  players.accountListContainer = kit::Column(qfid, "Accounts", {.gap = 8});
  // Made inside the account column, which therefore has to exist first.
  players.contentPlaceholder = kit::Space(players.accountListContainer, 0);
  players.inputField =
      kit::TextField(qfid, "Code", {.placeholder = "QFIDPlayers_Code", .limit = 32});
  kit::Button(
      qfid, "Connect",
      {.label = "QFIDPlayers_Connect", .onClick = {players, [&players, &controller] {
                                                     controller.OnClick_ConnectWithQuillfenId();
                                                     players.ConnectQFID();
                                                   }}});
  // LoginController::Run fills the login screen through this handle and skips that step when it is
  // not set.
  controller.qfidPopupFiller = players;
  // The card is visible within its layer, so opening and closing need to switch just the layer.
  controller.quillfenLoginPopup.SetActive(false);

  controller.deviceLoginPopup = kit::Layer(node, "DeviceLoginPopup");
  const auto device = kit::PopupCard(controller.deviceLoginPopup,
                                     {.title = "AccountDeletion_Device",
                                      .onClose = {controller, &Self::CloseDeviceLoginPopup},
                                      .visible = true});
  kit::Body(device, "Message", "AccountDeletion_NoSocialCreate");
  const auto guest = kit::Button(device, "Confirm", {.label = "AccountDeletion_Device"});
  // Going on with the device account is handled by a LogoutButton, whose OnClickLoginScreen runs
  // after the report.
  auto& logout = guest.node.Add<LogoutButton>();
  guest->onClick.Subscribe(logout, [&logout, &controller] {
    controller.OnClick_ConnectWithDevice();
    logout.OnClickLoginScreen().Forget();
  });
  controller.deviceLoginPopup.SetActive(false);
  return controller;
}

}  // namespace tresk::accounts
