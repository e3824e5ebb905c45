/*
 * Keeps the auto-login flags and stands in for a login screen during start-up: Awake hides the
 * node, and Run finishes at once. Button handlers and popups send their analytics through Report,
 * which needs Inject to have filled analytics_ first.
 */
#include "accounts/login_controller.h"

#include "accounts/migration/migration_reward.h"
#include "analytics/sign_in/early_analytics.h"
#include "foundation/preferences/selectable_prefs.h"

namespace tresk::accounts {
namespace {

constexpr std::string_view kAutoLoginKey = "LOGIN_AUTO";
constexpr std::string_view kFirstAutoLoginKey = "LOGIN_AUTO_FIRST";

// Off means that the key is absent, not 0, since AutoLoginFirstAccess tests with HasKey.
void SetFlag(std::string_view key, bool isSet) {
  if (isSet) {
    SelectablePrefs::SetInt(key, 1);
  } else {
    SelectablePrefs::DeleteKey(key);
  }
}

void SetVisible(const Node& object, bool shown) {
  if (object) object.SetActive(shown);
}

}  // namespace

const Static<bool> LoginController::deviceLoginValid;

void LoginController::SaveAutoLogin(bool active) {
  // Set on the first switch-on and left in place when auto-login is switched off later.
  if (active && !AutoLoginFirstAccess()) SetAutoLoginFirstAccess(true);
  *deviceLoginValid = active;
  SetFlag(kAutoLoginKey, active);
}

bool LoginController::AutoLoginFirstAccess() { return SelectablePrefs::HasKey(kFirstAutoLoginKey); }

void LoginController::SetAutoLoginFirstAccess(bool accessed) {
  SetFlag(kFirstAutoLoginKey, accessed);
}

void LoginController::Inject(Container& container) { container.Fill(analytics_); }

void LoginController::Awake() {
  SetVisible(facebookLogin, true);
  SetVisible(appleLogin, false);
  SetVisible(quillfenLogin, true);
  // Never forced on the player: put away before a frame shows it over the splash.
  GetNode().SetActive(false);
}

Promise<> LoginController::Run() {
  // The filling is not awaited, so loading goes on without it.
  if (qfidPopupFiller) qfidPopupFiller->FillLoginScreen().Forget();
  return Promise<>::Fulfilled();
}

void LoginController::OpenPopup(const Node& popup, const std::string& element) {
  SetVisible(popup, true);
  Report(element);
}

void LoginController::ClosePopup(const Node& popup) {
  SetVisible(popup, false);
  // Closing reports the panel underneath, not the popup that went away.
  Report("LoginPanel");
}

void LoginController::Report(const std::string& element) {
  analytics_->SendEvent_NavigationOpenelement(element);
}

}  // namespace tresk::accounts
