/*
 * Checks the blocker that stands before a player whose account is due for deletion, and how the
 * deletion check at loading affects the splash. The blocker's tests start it with a chosen time
 * left, let time run or press a sign-in button, and read the task's result, the panels shown and
 * the count of timeouts. The splash test compares a stall before the check with one after it.
 */
#include "accounts/accounts_test.h"
#include "accounts/deletion/account_deletion_app_loading_operation.h"
#include "accounts/deletion/account_deletion_blocker_prefab.h"
#include "app/loading/start_loading_operation.h"
#include "app/splash/splash_controller.h"
#include "backend/client/time_provider.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/template.h"

namespace tresk::accounts {
namespace {

using Result = AccountDeletionBlockerResult;

class DeletionBlocker : public AccountsTest {
 public:
  void SetUp() override {
    AccountsTest::SetUp();
    Services::RegisterInstance<backend::ITimeProvider>(backend::UtcNowTimeProvider::Instance());
    SignUp("Device");
    OpenApp();
    view = Instantiate<AccountDeletionBlockerPrefab>(BuildAccountDeletionBlocker);
    view->implementation->DeletionTimeout.Subscribe(this, [this] { ++timeouts; });
  }

  // The deadline is `left` from now, so a negative span gives one that has already passed. The
  // choice is returned unfinished, for the test to act on.
  Task<Result> Block(AccountType accountType, TimeSpan left) {
    const DateTime now = DateTime::UtcNow();
    auto choice = view->implementation->StartBlocker(accountType, "Anna", {"id", now + left, now});
    Step(2);
    return choice;
  }

  Handle<AccountDeletionBlockerPrefab> view;
  int timeouts = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(DeletionBlocker);

TEST_P(DeletionBlocker, OnlyACountdownThatRanTimesOut) {
  // Five minutes overdue: the blocker is shown, but no countdown runs, so no timeout is raised.
  const auto overdue = Block(AccountType::Device, TimeSpan::FromMinutes(-5));
  StepSeconds(3);
  EXPECT_EQ(timeouts, 0);
  EXPECT_TRUE(view->container.ActiveSelf());

  const auto running = Block(AccountType::Device, TimeSpan::FromSeconds(2));
  EXPECT_TRUE(overdue.IsCancelled());
  StepSeconds(5);
  // Two seconds were left and five have gone by, yet the timeout came once. It is told by the
  // event alone: the choice stays open.
  EXPECT_EQ(timeouts, 1);
  EXPECT_FALSE(running.IsCompleted());
}

TEST_P(DeletionBlocker, ASocialSignInLeavesItOnlyForAnAccountThatExists) {
  const auto choice = Block(AccountType::Apple, TimeSpan::FromDays(1));
  EXPECT_TRUE(view->deviceButton.ActiveSelf());
  // No account belongs to this Facebook sign-in yet, so the blocker shows a message and goes on
  // waiting.
  Await(view->LoginAsFacebook());
  EXPECT_TRUE(view->noSocialCreateMessage.ActiveSelf());
  view->CloseNoSocialLinkMessage();

  // Once an account exists for the credential, the same button completes the choice and hides the
  // blocker.
  Await(Authenticate("Facebook")->ConnectToNewUser(false, false));
  Await(view->LoginAsFacebook());
  EXPECT_EQ(choice.Result(), Result::FacebookLogin);
  EXPECT_FALSE(view->container.ActiveSelf());
}

/// A splash with nothing to load, whose help button waits for a slow start.
Handle<app::SplashController> Splash() {
  return Instantiate<app::SplashController>(
      [](Node splash) {
        auto& loading = splash.Add<app::StartLoadingOperation>();
        auto& controller = splash.Add<app::SplashController>();
        controller.loading = loading;
        controller.progress = splash.AddChild("Progress").Add<Slider>();
        controller.helpButton = splash.AddChild("Help");
        // Hidden at the start, so if it is seen later, the controller has shown it.
        controller.helpButton.SetActive(false);
      },
      {}, "Splash");
}

TEST_P(DeletionBlocker, OnceTheCheckHasRunAStallShowsNoHelpButton) {
  const auto slow = Splash();
  slow->OnPanelFocus(true);
  StepSeconds(app::SplashController::kHelpButtonSeconds + 1);
  EXPECT_TRUE(slow->helpButton.ActiveSelf()) << "a stall before the check";
  // The first splash has to be gone before the second is made, so that the check meets only one.
  slow->GetNode().Destroy();
  Step();

  const auto splash = Splash();
  splash->OnPanelFocus(true);
  const auto check = Instantiate<AccountDeletionAppLoadingOperation>(
      [](Node node) { node.Add<AccountDeletionAppLoadingOperation>(); }, {}, "Check");
  Await(check->Execute());
  StepSeconds(app::SplashController::kHelpButtonSeconds + 1);  // whatever stalls after it
  EXPECT_FALSE(splash->helpButton.ActiveSelf());
}

}  // namespace
}  // namespace tresk::accounts
