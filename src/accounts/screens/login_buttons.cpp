/*
 * Runs the sign-in and sign-out clicks and decides which account buttons show. A click raises the
 * dark screen, awaits the user manager and then either restarts the game or reports the failure;
 * the login screen's logout skips the dark screen and the report. After a success the dark screen
 * is left up for the restart, while `ShowSignInFailure` takes it down. The success and failure
 * events come last.
 */
#include "accounts/screens/login_buttons.h"

#include "accounts/login_controller.h"
#include "app/lifecycle/suspension_manager.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/i_tresk_korvex_social_network_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/labels.h"

namespace tresk::accounts {
namespace {

void ShowDarkScreen(bool shown) { ServiceLocator::LoadingScreenDark().SetActive(shown); }

/// What every way to another account ends with: the game starts again under it.
void RestartUnderTheNewAccount(bool autoLogin) {
  // The choice is saved before the restart begins, so that the restarted game can find it. The
  // restart itself is not awaited.
  LoginController::SaveAutoLogin(autoLogin);
  ServiceLocator::SuspensionManager()->OnSocialLoginSuccess(true).Forget();
}

/// Signs the player out and starts the game again; false, with the failure told, if it cannot.
Promise<bool> LogOutAndRestart(bool autoLogin) {
  ShowDarkScreen(true);
  // `Settled` hands a failure back as a value, so it can be shown here instead of leaving the task
  // as an exception.
  const auto outcome = co_await Settled(ServiceLocator::UserManager()->Logout());
  if (!outcome) {
    ShowSignInFailure(outcome.Error());
    co_return false;
  }
  RestartUnderTheNewAccount(autoLogin);
  co_return true;
}

}  // namespace

bool ConnectedToSocial() {
  const auto social = Services::GetIfRegistered<cloud::ITreskKorvexSocialNetworkManager>();
  return social && social->ConnectedToSocial();
}

void ShowSignInFailure(const ErrorPtr& error) {
  // A player who closes the network's dialog has chosen so; nothing went wrong.
  if (error.Is<CancelledError>()) {
    LogWarning("Social sign-in closed: {0}", error.Message());
  } else {
    LogException(error);
  }
  // The two branches above differ only in the log. Without a translation for the key, the literal
  // text is shown as it stands.
  kit::ShowToast(Localization::Find("Generic_ConnectionError").HasValue()
                     ? kit::Words("Generic_ConnectionError")
                     : kit::Literal("ERRORE DI CONNESSIONE"));
  ShowDarkScreen(false);
}

Task<> SocialLoginButton::OnClick() {
  // The link is read at the click, so one button serves both ways: a linked player is logged out,
  // a guest signs in without an account being generated.
  if (ConnectedToSocial()) {
    (co_await LogOutAndRestart(true) ? OnSuccess : OnFailure).Raise();
  } else {
    co_await SignIn(false, true);
  }
}

Task<> SocialLoginButton::OnClickLoginScreen() { return SignIn(true, false); }

// A failed attempt earns nothing: `ConnectSocial` counts a link that was made.
Task<> SocialLoginButton::SignIn(bool shouldGenerateUser, bool shouldTriggerLoginLogout) {
  ShowDarkScreen(true);
  const auto users = ServiceLocator::UserManager();
  const auto outcome = co_await Settled(
      users->Login(accountType_, shouldGenerateUser, false, shouldTriggerLoginLogout));
  if (!outcome) {
    ShowSignInFailure(outcome.Error());
    OnFailure.Raise();
    co_return;
  }
  // The value is set, not added to, so signing in twice still leaves 1. It is written before the
  // restart begins, and skipped if there is no current user.
  if (const auto user = users->CurrentUser()) user->Statistics().Total.ConnectSocial = 1;
  RestartUnderTheNewAccount(true);
  OnSuccess.Raise();
}

Task<> LogoutButton::OnClick() {
  (co_await LogOutAndRestart(false) ? OnSuccess : OnFailure).Raise();
}

Task<> LogoutButton::OnClickLoginScreen() {
  co_await Settled(ServiceLocator::UserManager()->Logout());
  // Auto login is saved as true here, whereas `OnClick` saves false.
  RestartUnderTheNewAccount(true);
}

void NewLoginButtons::Fill() {
  // Without the sign-in service neither way could work, so both containers are hidden.
  if (!Services::IsRegistered<cloud::ITreskKorvexSocialNetworkManager>()) {
    loginContainer.SetActive(false);
    logoutContainer.SetActive(false);
    return;
  }
  const bool connected = ConnectedToSocial();
  loginContainer.SetActive(!connected);
  logoutContainer.SetActive(connected);
  if (!connected && appleLogin) appleLogin->GetNode().SetActive(false);
}

bool HasSocialNetworkCondition::Evaluate() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  const auto linked = user ? user->SocialNetwork() : Optional<data::KorvexAccountTypes>();
  // No user and a user without a link are treated alike: true only if `social` is `Unknown`.
  if (!linked) return social == data::KorvexAccountTypes::Unknown;
  const auto bits = static_cast<int>(*linked);
  // Each bit of the linked account must be in `social`. With 2 linked and `social` 6, 6 & 2 is 2
  // and the condition holds; with 4 linked and `social` 3, the result is 0 and it fails.
  return (bits & static_cast<int>(social)) == bits;
}

}  // namespace tresk::accounts
