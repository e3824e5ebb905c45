/*
 * Checks when the invitation to sign in appears after a match, and what a failed sign-in leaves
 * behind. The fixture starts a signed-in game and makes one authority and one runner, which the
 * tests call directly. The match outcome goes in through the users service, and the date of the
 * last showing is kept behind static calls on the authority, so the order of matches and clock
 * jumps within a test matters.
 */
#include "accounts/authorities/login_authorities.h"

#include "accounts/install.h"
#include "accounts/screens/login_buttons.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/engine/scene/template.h"
#include "platform/sdk/stand_in.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"

namespace tresk::accounts {
namespace {

using navigation::AuthorityDirective;

void InstallForTest(AppBuilder& app) {
  InstallServices(app);
  InstallAuthorities(app);
}

class LoginInvitation : public SignedInTest {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, InstallForTest});
    authority = Instantiate<LoginSocialAuthority>(
        [](Node node) { node.Add<LoginSocialAuthority>(); }, {}, "Authority");
    runner = Instantiate<navigation::AuthorityRunner>(
        [](Node node) { node.Add<navigation::AuthorityRunner>(); }, {}, "Runner");
  }
  // Sets the outcome first because Execute is not given one, then leaves the popup two seconds to
  // open. On Break the popup must be open and is closed again, so the next call starts without it.
  AuthorityDirective AfterTheMatch(cloud::CloudMatchResult outcome) {
    Users()->LastMatchOutcome = outcome;
    const auto directive = authority->Execute(navigation::ExitGamePanelEntryPoint{}, *runner);
    StepSeconds(2);
    if (directive == AuthorityDirective::Break) {
      EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen("LoginSocialPopup"));
      Await(ServiceLocator::Navigator()->Back());
    }
    return directive;
  }

  Handle<LoginSocialAuthority> authority;
  Handle<navigation::AuthorityRunner> runner;
};
TRESK_OVER_BOTH_TRANSPORTS(LoginInvitation);

TEST_P(LoginInvitation, ComesAfterALostMatchAtMostEveryThreeDaysWhateverIsChecked) {
  EXPECT_EQ(AfterTheMatch(cloud::CloudMatchResult::Won), AuthorityDirective::Continue);
  EXPECT_EQ(AfterTheMatch(cloud::CloudMatchResult::Lost), AuthorityDirective::Break);
  const DateTime shown = LoginSocialAuthority::LastSeen();
  // The matches come at about 0, 25 and 50 hours after the showing, all within 72, and the last
  // jump leads to 75 hours, where the invitation is due again.
  for (int day = 0; day < 3; ++day) {
    EXPECT_EQ(AfterTheMatch(cloud::CloudMatchResult::Lost), AuthorityDirective::Continue) << day;
    EXPECT_EQ(LoginSocialAuthority::LastSeen(), shown) << "a check alone moves nothing";
    Clock::Jump(TimeSpan::FromHours(25));
  }
  EXPECT_EQ(AfterTheMatch(cloud::CloudMatchResult::Lost), AuthorityDirective::Break);

  // A date at the end of the range is still ahead of the clock after 400 days, so the check must
  // answer Continue.
  LoginSocialAuthority::SetLastSeen(DateTime::MaxValue());
  Clock::Jump(TimeSpan::FromDays(400));
  EXPECT_EQ(authority->CheckDays(3), AuthorityDirective::Continue);
}

TEST_P(LoginInvitation, AFailedSignInEarnsNothingAndLiftsTheDarkScreen) {
  sdk::StandIn("social-login").Script(sdk::Reply::Fail);
  auto& button =
      *Instantiate<FacebookLoginButton>([](Node node) { node.Add<FacebookLoginButton>(); });
  int failures = 0;
  button.OnFailure.Subscribe(this, [&] { ++failures; });
  Await(button.OnClick());
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(Me()->Statistics().Total.ConnectSocial, 0);
  EXPECT_FALSE(ServiceLocator::LoadingScreenDark().ActiveSelf());
  while (TakeError("")) {
  }
}

}  // namespace
}  // namespace tresk::accounts
