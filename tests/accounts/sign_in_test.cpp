/*
 * Covers signing in through the account providers: which provider serves a request, what is
 * remembered for the next start, and how sessions and social logins are renewed. Authenticating
 * alone gives a handle; an account is made or linked when a Connect method of the handle or a
 * login of the users service follows. The stored record ties many of the tests together, since a
 * Default sign-in replays it and otherwise falls back to the device. The recorded calls of the
 * social login show when the player was asked.
 */
#include "accounts/accounts_test.h"
#include "accounts/login_controller.h"
#include "accounts/sign_in/apple_authentication_provider.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/preferences.h"

namespace tresk::accounts {
namespace {

using data::KorvexAccountTypes;
using testing::HasSubstr;
using testing::Not;

constexpr auto kRecordKey = DefaultAuthenticationProvider::kLastAuthenticationKey;

class SigningIn : public AccountsTest {};
TRESK_OVER_BOTH_TRANSPORTS(SigningIn);

TEST_P(SigningIn, TheFirstMakesAGuestAndLaterOnesReplayIt) {
  EXPECT_FALSE(Authenticate("Default")->IsRegistered());
  Await(Users()->Login(KorvexAccountTypes::Default, true, true, false));
  EXPECT_EQ(BetterPrefs::GetString(kRecordKey),
            R"({"accountType":"Device","accountArgs":[")" + Device::UniqueId() + R"("]})");
  // Read directly, without BetterPrefs, the stored text must not show the device id.
  EXPECT_THAT(Preferences::GetString(kRecordKey), Not(HasSubstr(Device::UniqueId())));
  // With a record in place, the argument given here has no effect.
  EXPECT_EQ(Authenticate("Default", {"ignored"})->User()->UserId(), CurrentUserId());
}

TEST_P(SigningIn, AnUnusableRecordGivesWayToTheDeviceAndOneWithoutAnAccountIsDeleted) {
  SignUp("Device");
  // None of these records can be replayed; Apple, for example, has no provider here. Each leads to
  // the device instead and stays stored unchanged.
  for (const char* record : {"{broken", R"({"accountType":"","accountArgs":["x"]})",
                             R"({"accountType":"Apple","accountArgs":["x"]})"}) {
    BetterPrefs::SetString(kRecordKey, record);
    EXPECT_EQ(Authenticate("Default")->Session()->UserId, CurrentUserId()) << record;
    EXPECT_EQ(BetterPrefs::GetString(kRecordKey), record);
  }
  // This record can be replayed, but no account belongs to it, so it is deleted instead of kept.
  DefaultAuthenticationProvider::SetLastAuthenticationData({"Custom", {"gone"}});
  EXPECT_FALSE(Authenticate("Default")->IsRegistered());
  EXPECT_FALSE(LastUsed());
}

TEST_P(SigningIn, RefusesWhatItCannotServeAndPassesOnWhatTheServerRefuses) {
  // Type names are case-sensitive, so "device" does not find the Device provider.
  for (const std::string type : {"Apple", "device"}) {
    EXPECT_EQ(FailureOf(Accounts()->Authenticate(type)),
              "No authentication provider available for " + type);
  }
  EXPECT_THAT(FailureOf(Accounts()->Authenticate("Custom")), HasSubstr("at least a parameter"));
  EXPECT_THAT(FailureOf(Accounts()->Authenticate("Custom", {" "})), HasSubstr("can not be empty"));

  // The Device provider leaves this check to the server, so the failure carries a status and is
  // logged, unlike the two above.
  EXPECT_EQ(StatusOf(Accounts()->Authenticate("Device", {""})), 400);
  EXPECT_TRUE(TakeError("[DeviceAuthenticationProvider] Could not authenticate"));
  EXPECT_TRUE(TakeError("1 to 128 bytes"));
}

TEST_P(SigningIn, OnlyTheServerSeesAPrefix) {
  EXPECT_EQ(SignUp("Gamesparks", {"123"})->Token(), "123");
  EXPECT_EQ(LastUsed()->accountArgs, Tokens{"123"});
  // CheckAvailability answers true for an id that has an account. The server knows this one under
  // Custom as GSID:123, while the client goes on using the bare 123; the same number under
  // QuillfenId finds nothing.
  EXPECT_TRUE(Await(Accounts()->CheckAvailability("Custom", "GSID:123")));
  EXPECT_FALSE(Await(Accounts()->CheckAvailability("QuillfenId", "123")));
}

TEST_P(SigningIn, ASocialLinkFreesTheDeviceOnlyFromItsOwnAccount) {
  const auto guest = SignUp("Device");
  const auto other = Authenticate("Custom", {"other"});
  Await(other->ConnectToNewUser(false, true));
  EXPECT_EQ(LastUsed()->accountType, "Device");
  // This link goes to the other account, which does not own the device, so the device stays with
  // the guest.
  Await(Authenticate("Facebook", {"bruno"})->ConnectToUser(other->Session()));
  EXPECT_TRUE(Authenticate("Device")->IsRegistered());
  EXPECT_THAT(FailureOf(other->ConnectToCurrentUser(true)), HasSubstr("different user"));

  // Now the link goes to the account that owns the device. The device is freed, and a Default
  // sign-in reaches the guest through Facebook from here on.
  Await(Authenticate("Facebook")->ConnectToCurrentUser(true));
  EXPECT_FALSE(Authenticate("Device")->IsRegistered());
  EXPECT_EQ(Authenticate("Default")->Session()->UserId, guest->Session()->UserId);
  EXPECT_EQ(LastUsed()->accountType, "Facebook");
}

TEST_P(SigningIn, TheSocialLoginIsAskedOnceUnlessItWasCancelledOrReset) {
  socialLogin.Script(sdk::Reply::Fail);
  EXPECT_EQ(FailureOf(Accounts()->Authenticate("Facebook")), "FB Login cancelled");
  socialLogin.Script(sdk::Reply::Succeed);
  // Two requests at the same time share one login, and the request after them finds it done. The
  // two recorded calls are therefore the cancelled login and this shared one.
  Await(WhenAll(Accounts()->Authenticate("Facebook"), Accounts()->Authenticate("Facebook")));
  Authenticate("Facebook");
  EXPECT_EQ(socialLogin.Calls(), (Tokens{"public_profile,email", "public_profile,email"}));

  Await(Accounts()->ResetAuthentication("Facebook"));
  Authenticate("Facebook");
  EXPECT_EQ(socialLogin.Calls().Count(), 3);
}

TEST_P(SigningIn, AnExpiredTokenIsRefreshedOrElseAskedForAgain) {
  SignUp("Facebook");
  const Tokens expired = {Device::UniqueId() + ":1", "id", "Anna"};
  DefaultAuthenticationProvider::SetLastAuthenticationData({"Facebook", expired});
  // The token is replaced without a new login: the count stays at the one call from SignUp. The
  // name is carried over from the old arguments.
  EXPECT_EQ(Authenticate("Default")->Session()->Vars.At("displayName"), "Anna");
  EXPECT_NE(LastUsed()->accountArgs, expired);
  EXPECT_EQ(socialLogin.Calls().Count(), 1);

  // With nobody logged in the refresh fails, and the provider falls back to asking a second time.
  Preferences::DeleteKey("sdk.social.loggedIn");
  EXPECT_EQ(Authenticate("Facebook", expired)->Session()->UserId, CurrentUserId());
  EXPECT_TRUE(TakeError("Unable to got token refresh because Nobody is logged in"));
  EXPECT_EQ(socialLogin.Calls().Count(), 2);

  net::Network::Get().faults.Add({.target = "AuthenticateFacebook", .status = 401});
  EXPECT_EQ(StatusOf(Accounts()->Authenticate("Facebook", expired)), 401);
}

TEST_P(SigningIn, AppleRenewsByANewSignInAndKeepsTheName) {
  const sdk::StandIn plugIn("apple");
  // Made directly, because the accounts service offers no Apple provider on this platform.
  const auto apple = MakeRef<AppleAuthenticationProvider>();
  plugIn.Script(sdk::Reply::Fail);
  EXPECT_THAT(FailureOf(apple->Authenticate({})), HasSubstr("Login failed due to: Canceled"));
  plugIn.Script(sdk::Reply::Succeed);
  Await(Await(apple->Authenticate({}))->ConnectToNewUser(false, false));
  EXPECT_TRUE(Await(apple->IsRegistered({})));
  // One cancelled login and one that succeeded; IsRegistered adds none.
  EXPECT_EQ(plugIn.Calls().Count(), 2);

  // Old arguments cost a third login here, as there is no silent refresh, but the name in them is
  // kept.
  const auto renewed = Await(apple->Authenticate({"old:1", "id", "Anna"}));
  EXPECT_EQ(renewed->Session()->Vars.At("displayName"), "Anna");
  EXPECT_FALSE(renewed->AuthCode().empty());
  EXPECT_EQ(plugIn.Calls().Count(), 3);
}

TEST_P(SigningIn, AnExpiredSessionIsReplacedEvenIfNobodyHoldsTheHandle) {
  SignUp("Device");
  // The handle is dropped at once. Although this sign-in is the latest, the renewal below must go
  // to the user of the expired session and not to this one.
  Authenticate("Device", {"another"});
  const auto old = Client()->CurrentSession();
  // The fault strikes once, so a new session proves that a further attempt followed the failed
  // one.
  net::Network::Get().faults.Add({.target = "AuthenticateDevice", .times = 1, .status = 500});
  Client()->SessionExpired.Raise(old);
  ASSERT_TRUE(StepUntil([&] { return Client()->CurrentSession() != old; }));
  EXPECT_EQ(CurrentUserId(), old->UserId);
  EXPECT_TRUE(TakeError("Could not authenticate"));
  EXPECT_TRUE(TakeError(""));
}

TEST_P(SigningIn, SigningOutOfASocialAccountGivesANewGuestAndSigningInLeadsBack) {
  Await(Users()->Login(KorvexAccountTypes::Default, true, true, false));
  const std::string anna = CurrentUserId();
  // Links Facebook to the guest, which lets the last login return to the same user id after
  // signing out.
  Await(Users()->Login(KorvexAccountTypes::Facebook, false, false, false));
  OpenApp();
  Await(Users()->Logout());
  EXPECT_NE(CurrentUserId(), anna);

  Await(Users()->Login(KorvexAccountTypes::Facebook, false, false, false));
  EXPECT_EQ(CurrentUserId(), anna);
  // One login before and one after signing out, so Logout forgets the social login as well.
  EXPECT_EQ(socialLogin.Calls().Count(), 2);
}

TEST_P(SigningIn, SwitchingAutoLoginOffKeepsItsFirstUse) {
  EXPECT_FALSE(LoginController::AutoLoginFirstAccess());
  LoginController::SaveAutoLogin(true);
  LoginController::ResetDeviceValidLogin();
  EXPECT_EQ(SelectablePrefs::GetInt("LOGIN_AUTO"), 1);
  LoginController::SaveAutoLogin(false);
  // The key is gone, yet the first use is still known afterwards, so that fact is kept apart from
  // the switch.
  EXPECT_FALSE(SelectablePrefs::HasKey("LOGIN_AUTO"));
  EXPECT_TRUE(LoginController::AutoLoginFirstAccess());
}

}  // namespace
}  // namespace tresk::accounts
