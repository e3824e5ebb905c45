#pragma once

#include "app/loading/app_loading_operation.h"
#include "platform/base/static.h"

namespace tresk::analytics {
class AnalyticsV3_Login;
}

namespace tresk::accounts {

class QFIDPlayersPopupFiller;

/// The start-up step that stands for the login screen. No such screen is forced on the player, so
/// it only puts it away; the connection step signs in. It also keeps the auto-login record.
class LoginController final : public app::AppLoadingOperation {
 public:
  static void SaveAutoLogin(bool active);
  static void ResetDeviceValidLogin() { *deviceLoginValid = false; }
  /// Whether auto-login has ever been switched on.
  static bool AutoLoginFirstAccess();
  static void SetAutoLoginFirstAccess(bool accessed);

  void Inject(Container& container) override;
  void Awake() override;

  void OnClick_ConnectWithFacebook() { Report("FacebookLoginPopupConfirm"); }
  void OnClick_ConnectWithDevice() { Report("DeviceLoginPopupConfirm"); }
  void OnClick_ConnectWithQuillfenId() { Report("QuillfenLoginPopupConfirm"); }
  void OnClick_ConnectWithAppleId() { Report("AppleLoginPopupConfirm"); }
  void OpenQuillfenLoginPopup() { OpenPopup(quillfenLoginPopup, "QuillfenLoginPopup"); }
  void CloseQuillfenLoginPopup() { ClosePopup(quillfenLoginPopup); }
  void OpenDeviceLoginPopup() { OpenPopup(deviceLoginPopup, "DeviceLoginPopup"); }
  void CloseDeviceLoginPopup() { ClosePopup(deviceLoginPopup); }

  static const Static<bool> deviceLoginValid;

  Node facebookLogin;
  Node appleLogin;
  Node quillfenLogin;
  Node quillfenLoginPopup;
  Node deviceLoginPopup;
  Handle<QFIDPlayersPopupFiller> qfidPopupFiller;

 private:
  Promise<> Run() override;
  void OpenPopup(const Node& popup, const std::string& element);
  void ClosePopup(const Node& popup);
  void Report(const std::string& element);

  Handle<analytics::AnalyticsV3_Login> analytics_;
};

/// The step, with the login screen's buttons and its two popups.
LoginController& BuildLoginScreen(const Node& node);

}  // namespace tresk::accounts
