#pragma once

#include "platform/base/event.h"
#include "platform/base/static.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"
#include "ui/badge/user_info_panel.h"

namespace tresk {
class Text;
}
namespace tresk::cloud {
class IUserManager;
}

namespace tresk::accounts {

/// The older status panel: which network the player is linked to, and a way out of it. Every
/// panel that is enabled follows the status that any of them announces.
class LoginPanelController final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void SetButtons();
  Task<> FacebookButton();
  Task<> GooglePlusButton() { return Logout(); }
  Task<> Logout();
  void BeforeOperation();
  void AfterOperation();
  void OnLoginStatusChanged(bool isNowLoggedIn);

  /// True when the player is now linked.
  static const Static<Event<bool>> LoginStatusChanged;

  Node fbButton;
  Node fbLogged;
  Node gpButton;
  Node gpLogged;
  Node spinner;
  Handle<cloud::IUserManager> userLoader;
};

/// The older pair of sign-in buttons, labelled by the link.
class LoginButtons final : public Component {
 public:
  void OnEnable() override;
  void Fill();

  Handle<Text> qfLabel;
  Handle<Text> fbLabel;
  Node fbButton;
  Node qfButton;
  bool autoFill = false;
};

/// A badge of the signed-in player that fills itself.
class AutoFillUserInfoPanel final : public ui::UserInfoPanel {
 public:
  void OnEnable() override;
  void AutoFill();

  Handle<cloud::IUserManager> userManager;
};

/// Tells the analytics that the sign-in popup was put away.
struct CloseLoginPopupAnalyticsHelper {
  static void SendAnalytic();
};

}  // namespace tresk::accounts
