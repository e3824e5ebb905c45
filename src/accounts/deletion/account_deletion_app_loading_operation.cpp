/*
 * Runs the deletion check during start-up and acts on the player's choice. Run creates the blocker
 * once, then repeats Check until the result lets the start-up go on. Login and Logout both go
 * through ChangeAccount, which compares the session's user before and after to tell whether the
 * account changed. The blocker's events, for a cancelled request and a finished countdown, reach
 * this class by subscription and not through Check's result.
 */
#include "accounts/deletion/account_deletion_app_loading_operation.h"

#include "accounts/deletion/account_deletion_blocker_prefab.h"
#include "accounts/login_controller.h"
#include "analytics/analytics_manager.h"
#include "app/lifecycle/suspension_manager.h"
#include "app/splash/splash_controller.h"
#include "backend/adapters/i_korvex_client.h"
#include "cloud/i_user_manager.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/scene/template.h"
#include "platform/sdk/crash_reports.h"
#include "ui/kit/labels.h"

namespace tresk::accounts {
namespace {

using Result = AccountDeletionBlockerResult;

std::string SignedInUserId() {
  return Services::Get<backend::IKorvexClient>()->CurrentSession()->UserId;
}

// Runs an account change under the dark loading screen. True means the change succeeded, or failed
// but left another user signed in; false means the blocked account is still the current one.
Task<bool> ChangeAccount(std::function<Promise<>()> change) {
  // Must be read before the change starts, since the session may belong to someone else
  // afterwards.
  const std::string blockedUser = SignedInUserId();
  ServiceLocator::LoadingScreenDark().SetActive(true);
  // Settled hands a failure back as a value, so the steps below run on both paths.
  const auto outcome = co_await Settled(change());
  if (outcome) {
    LoginController::SaveAutoLogin(true);
  } else {
    ServiceLocator::Log()->LogException(outcome.Error());
    kit::ShowToast("Generic_ConnectionError");
  }
  // A sign-in that fails falls back on the guest account, which may be another one too.
  if (!outcome && SignedInUserId() == blockedUser) {
    // The player stays on the blocked account, so the screen is uncovered for the next round of
    // the blocker. On the other path it stays dark while the restart is prepared.
    ServiceLocator::LoadingScreenDark().SetActive(false);
    co_return false;
  }
  ServiceLocator::SuspensionManager()->OnSocialLoginSuccess(true).Forget();
  co_return true;
}

}  // namespace

void AccountDeletionAppLoadingOperation::OnDestroy() {
  if (accountDeletionBlocker) accountDeletionBlocker->GetNode().Destroy();
}

Promise<> AccountDeletionAppLoadingOperation::Run() {
  if (!accountDeletionBlocker) CreateBlocker();
  try {
    // A false result means a sign-in or sign-out left the player on the blocked account, so the
    // check is made again. For example, a failed Facebook login gives false, Check shows the
    // blocker anew, and choosing to cancel the deletion then ends the loop.
    for (bool mayGoOn = false; !mayGoOn;) {
      const Result result = co_await Check();
      if (result == Result::FacebookLogin) {
        mayGoOn = co_await Login(data::KorvexAccountTypes::Facebook);
      } else if (result == Result::AppleLogin) {
        mayGoOn = co_await Login(data::KorvexAccountTypes::Apple);
      } else {
        // Logout runs only for DeviceLogin. NoOp and CancelDeletion make the left side true and
        // leave the loop at once.
        mayGoOn = result != Result::DeviceLogin || co_await Logout();
      }
    }
  } catch (const Error& error) {
    LogException(error);
    sdk::ReportNonFatal(error);
    // Check stops this countdown itself, but an error may have left it before it got that far.
    if (const auto splash = ServiceLocator::SplashController()) splash->StopHelpButtonCountdown();
  }
}

// Called only while there is no blocker, so later rounds of the loop reuse one and each event has
// a single subscription.
void AccountDeletionAppLoadingOperation::CreateBlocker() {
  using Self = AccountDeletionAppLoadingOperation;
  accountDeletionBlocker = Instantiate<AccountDeletionBlockerPrefab>(BuildAccountDeletionBlocker,
                                                                     {}, "AccountDeletionBlocker");
  AccountDeletionBlocker& blocker = *accountDeletionBlocker->implementation;
  blocker.RequestCanceled.Subscribe(this, &Self::SendRequestCanceledAnalytic);
  blocker.DeletionTimeout.Subscribe(this, &Self::Reboot);
}

Task<Result> AccountDeletionAppLoadingOperation::Check() {
  // Only the wait matters here; the value is not used.
  co_await data::RemoteConfig()->AccountDeletionConfig();
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  const AccountType accountType = GetAccountDeletionAccountType(*user);
  const std::string displayName = data::TreskUser::FormatUserName(user->DisplayName());
  const auto& blocker = accountDeletionBlocker->implementation;
  const Result result = co_await blocker->StartBlocker(accountType, displayName);
  if (const auto splash = ServiceLocator::SplashController()) splash->StopHelpButtonCountdown();
  co_return result;
}

Task<bool> AccountDeletionAppLoadingOperation::Login(data::KorvexAccountTypes accountType) {
  const auto users = ServiceLocator::UserManager();
  const bool changed =
      co_await ChangeAccount([=] { return users->Login(accountType, false, false, true); });
  // A failed sign-in earns nothing: the social achievement counts a link that was made.
  const auto user = users->CurrentUser();
  // Set to 1 and not added to, so signing in repeatedly still counts as one link.
  if (user && user->SocialNetwork() == accountType) user->Statistics().Total.ConnectSocial = 1;
  co_return changed;
}

Task<bool> AccountDeletionAppLoadingOperation::Logout() {
  return ChangeAccount([] { return ServiceLocator::UserManager()->Logout(); });
}

void AccountDeletionAppLoadingOperation::Reboot() {
  ServiceLocator::SuspensionManager()->HardResetApplication();
}

void AccountDeletionAppLoadingOperation::SendRequestCanceledAnalytic(const std::string& requestId,
                                                                     TimeSpan requestDuration) {
  // The cast drops the fraction: 90.7 seconds are sent as 90.
  ServiceLocator::Analytics()->SendEvent_ProfileCanceldeletion(
      requestId, static_cast<int64_t>(requestDuration.TotalSeconds()));
}

}  // namespace tresk::accounts
