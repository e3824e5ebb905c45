/*
 * Takes a guest through linking a Facebook sign-in, losing it and finding the way back, on a
 * server started for the test. The fixture starts that server and the player, and "sdk
 * social-login" sets beforehand how the sign-in will answer. Tests keep the account returned by Me
 * and compare ids later: the same id means the account was kept or regained, another id means a
 * different guest. Kill, emptying the profile and StartAtHome together play a device that has lost
 * its account but not its identity.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "journeys/account_journeys.h"
#include "journeys/club_journeys.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

using testing::HasSubstr;

// Sends one line such as "call OpenApp {}". The server's answer comes back as text inside the
// reply, hence the second parse.
Json Call(Player& player, const std::string& id, const Json& request = Json::Object()) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

// Asks anew each time, so it tells which account is signed in at that moment.
Json Me(Player& player) { return Call(player, "OpenApp")["user"]; }

/// Everything of the game's own on the device goes, but for the device's identity.
void EmptyProfileButDeviceId(Player& player) {
  // Callers kill the game first, so that no running game writes its files back.
  for (const auto& entry : std::filesystem::directory_iterator(player.ProfileFolder())) {
    if (entry.path().filename() != "device_id") std::filesystem::remove_all(entry.path());
  }
}

/// One player on a server of their own, which outlives her profile.
class SocialLogin : public testing::Test {
 protected:
  // The server has to be up before the player starts, as her account comes from it.
  void SetUp() override {
    online.server.Start();
    anna.StartAtHome();
    anna.Do("sdk social-login succeed");
  }

  /// By the top bar's badge, as a player does.
  void EnterProfile() {
    anna.Tap("PlayerBadge/Place/Content");
    anna.WaitFor("NewProfile");
  }
  // Goes back one screen at a time and does nothing when already at home. It ends on home alone,
  // so call it from where Back leads there.
  void LeaveForHome() {
    while (!anna.Sees("New Home/TeamButton")) {
      anna.Back();
      anna.Step(1);
    }
  }

  // Must stay above anna, which refers into it: members are initialised in the order they are
  // declared.
  Online online{1};
  Player& anna = online[0];
};

TEST_F(SocialLogin, ALostLinkIsOfferedBackOnceAndItsButtonSignsIn) {
  anna.Do("login Facebook");
  anna.Kill();
  anna.StartAtHome();
  const Json linked = Me(anna);
  ASSERT_FALSE(linked["social"]["FB"].StringOr("").empty()) << linked.ToString();
  anna.Kill();

  EmptyProfileButDeviceId(anna);
  anna.StartAtHome();
  EXPECT_NE(Me(anna)["id"], linked["id"]);  // a new guest
  anna.WaitFor("InvoluntaryLogoutPopup/Login");
  anna.Step(1);
  const std::string name = linked["name"].AsString();
  // Four letters are enough, so a name shortened in the popup still matches; a shorter name is
  // compared whole.
  EXPECT_THAT(anna.Text("InvoluntaryLogoutPopup/PlayerName"), HasSubstr(name.substr(0, 4)));
  EXPECT_EQ(anna.Text("InvoluntaryLogoutPopup/Coins"), "1,000");

  // SetUp gave this order to a game that has been killed since, so it is given again.
  anna.Do("sdk social-login succeed");
  anna.Tap("InvoluntaryLogoutPopup/Login");
  anna.Step(5);
  anna.WaitFor("New Home/TeamButton");
  EXPECT_EQ(Me(anna)["id"], linked["id"]);

  // Once the link has been taken back, a further restart must not offer it again.
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("InvoluntaryLogoutPopup/Login"));
}

TEST_F(SocialLogin, TheProfileInvitesAGuestWhoseSignInWorksOrSaysWhyNot) {
  const Json guest = Me(anna);
  anna.Expect("ConnectionError");
  anna.Do("sdk social-login fail");
  anna.Do("invitations on");
  EnterProfile();
  anna.WaitFor("LoginSocialPopup/FacebookLogin");
  anna.Step(1);
  anna.Shot("/tmp/journey_login_invitation.png");
  EXPECT_EQ(anna.Text("LoginSocialPopup/Tokens"), "20");
  anna.Tap("LoginSocialPopup/FacebookLogin");
  anna.WaitFor("Toast");
  EXPECT_EQ(anna.Text("Toast"), "CONNECTION ERROR");
  EXPECT_FALSE(anna.Sees("LoadingScreenDark"));
  // A failed sign-in leaves her the same guest, still without a link.
  EXPECT_EQ(Me(anna)["id"], guest["id"]);
  EXPECT_EQ(Me(anna)["social"]["FB"].StringOr(""), "");
  LeaveForHome();

  // Once in three days: entering again asks nothing.
  EnterProfile();
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("LoginSocialPopup"));
  LeaveForHome();

  anna.Do("heal");
  anna.Do("sdk social-login usual");
  // Brings the invitation back despite the three days' pause just checked.
  anna.Do("invitations on");
  EnterProfile();
  anna.WaitFor("LoginSocialPopup/FacebookLogin");
  anna.Tap("LoginSocialPopup/FacebookLogin");
  // With "usual" the sign-in asks through a system dialog, which the tests using "succeed" never
  // have to accept.
  anna.Tap("SystemDialog/Accept");
  anna.Step(5);
  anna.WaitFor("New Home/TeamButton");
  // Linking keeps the guest's own account, unlike the popup's sign-in above, which changes to the
  // linked one.
  EXPECT_EQ(Me(anna)["id"], guest["id"]);
  EXPECT_FALSE(Me(anna)["social"]["FB"].StringOr("").empty());
}

/// With new players given the tokens that a club's founding costs.
class SocialLoginWithClubs : public SocialLogin {
 protected:
  void SetUp() override {
    // Comes before the base SetUp, which creates anna's account: a gift to new players must be in
    // place by then.
    club_journeys::StartWith(online, 130, false);
    SocialLogin::SetUp();
  }
};

TEST_F(SocialLoginWithClubs, ASignInFailedOverToTheDevicesOwnGuestForgetsTheFormerAccountsClub) {
  anna.Do("login Facebook");
  anna.Kill();
  anna.StartAtHome();
  const Json linked = Me(anna);
  // Founded by a direct request, not through the screens. The logo is itself JSON carried as a
  // string, hence the raw literals, which join into one.
  const Json club = club_journeys::Call(
      anna, "Club_Create",
      Json::Object({{"data", Json::Object({{"name", "I Lupi"},
                                           {"description", "Il branco del tresk"},
                                           {"open", true},
                                           {"joinSkillMin", 0},
                                           {"logo", R"({"bgSprite":"shield","fgSprite":"coppe",)"
                                                    R"("bgColor":"red","fgColor":"gold"})"},
                                           {"customData", ""}})}}));
  ASSERT_FALSE(club["club"]["id"].StringOr("").empty()) << club.ToString();
  // The device's identity now signs in a guest of its own, and the link leads back to the club.
  anna.Kill();
  EmptyProfileButDeviceId(anna);
  anna.StartAtHome();
  const Json guest = Me(anna);
  // The test needs two accounts: the linked one with the club and this guest without.
  ASSERT_NE(guest["id"], linked["id"]);
  anna.WaitFor("InvoluntaryLogoutPopup/Login");
  anna.Step(1);
  anna.Do("sdk social-login succeed");
  anna.Tap("InvoluntaryLogoutPopup/Login");
  anna.Step(5);
  anna.WaitFor("New Home/TeamButton");
  ASSERT_EQ(Me(anna)["id"], linked["id"]);
  if (anna.Sees("Decline")) anna.Tap("Decline");
  anna.Step(1);
  // Opening the chat makes the game read it for the linked account's club, which is the state the
  // guest must not inherit.
  club_journeys::OpenClubChat(anna);

  // A sign-in that fails falls back on the device's guest, who has no club.
  anna.Expect("ConnectionError");
  anna.Expect("Could not authenticate");
  anna.Do("sdk social-login fail");
  // The command throws when the sign-in fails; the fall back to the guest is checked after it.
  EXPECT_ANY_THROW(anna.Do("login Facebook"));
  anna.Step(3);
  ASSERT_EQ(Me(anna)["id"], guest["id"]);
  // The chat read for the former account's club expires, and nothing reads it for the guest.
  anna.Do("skip 70");
  anna.Step(3);
  LeaveForHome();
  anna.Step(1);
  const std::string home = anna.Do("screen").ToString();
  EXPECT_THAT(home, HasSubstr("Find a club"));
  EXPECT_THAT(home, testing::Not(HasSubstr("I Lupi")));
}

TEST_F(SocialLogin, TheProfileLinksAndUnlinksAndTheLinkLeadsBack) {
  const Json guest = Me(anna);
  account_journeys::OpenProfileAtTheBottom(anna);
  anna.WaitFor("Login/FacebookLogin");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("Linked/Logout"));
  EXPECT_FALSE(anna.Sees("Login/AppleLogin"));
  anna.Do("sdk social-login usual");
  anna.Tap("Login/FacebookLogin");
  anna.Tap("SystemDialog/Accept");
  anna.Step(5);
  anna.WaitFor("New Home/TeamButton");
  const Json linked = Me(anna);
  EXPECT_EQ(linked["id"], guest["id"]);
  EXPECT_FALSE(linked["social"]["FB"].StringOr("").empty());

  account_journeys::SignOutFromTheProfile(anna);
  // Signing out gives her another account, so the return below is a real change and not the same
  // session going on.
  EXPECT_NE(Me(anna)["id"], guest["id"]);

  account_journeys::SignInFromTheProfile(anna);
  EXPECT_EQ(Me(anna)["id"], guest["id"]);
  // The coins show that the account came back with its contents, not just its id.
  EXPECT_EQ(Me(anna)["coins"], linked["coins"]);
}

}  // namespace
}  // namespace tresk
