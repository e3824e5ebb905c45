/*
 * Runs the club notifications controller against a test server, from both ends of a membership. In
 * the first test the player owns a club and handles join requests, whose read marks live in device
 * preferences and are merged with what the server lists. In the second the player is invited by a
 * friend, and the invitation must keep naming the club it came from. Other players act through raw
 * Rpc calls, while the player under test goes through the controller.
 */
#include "clubs/install.h"
#include "clubs/notifications/team_invitations.h"
#include "clubs/notifications/team_notifications_controller.h"
#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "foundation/preferences/selectable_prefs.h"
#include "support/game/signed_in_test.h"

namespace tresk::clubs {
namespace {

class TeamNotificationsTest : public SignedInTest {
 protected:
  /// The signed-in player's own private club, for two members at most.
  std::string OwnSmallClub() {
    // Two seats are the owner and one more, so a second accepted request is refused. The limit is
    // set before the restart and the sign-in, so the whole session runs under it.
    server.LimitClubMembers(2);
    server.Stop();
    server.Start();
    StartSignedIn({Install});
    Arrange([](server::Player& player) { player.Add("tokens", 100); });
    const auto created = Await(CreateTeam("I Lupi", "", {}, false, 0));
    EXPECT_TRUE(created.OperationCompleted()) << created.errorMessage;
    // Writes the new club into the local player's team directly, so callers can use the controller
    // at once without stepping until the membership arrives.
    Me()->myTeam.Init(SummaryOf(created.Club()), Me()->UserId);
    return created.Club().id;
  }
  Ref<TeamNotificationsContext> Context() {
    return Await(Shared<TeamNotificationsController>().GetTypedContext());
  }
};
TRESK_OVER_BOTH_TRANSPORTS(TeamNotificationsTest);

TEST_P(TeamNotificationsTest, RequestsKeepWhatTheDeviceSawAndARefusedAcceptKeepsTheRequest) {
  const auto clubId = OwnSmallClub();
  const auto bruno = SignIn("bruno"), carla = SignIn("carla");
  // The device saw a request of someone who has withdrawn it, and bruno's.
  SelectablePrefs::SetString(
      TeamJoinRequestCollection::KeyJoinRequests(),
      Format(
          R"({{"Collection":[{{"UserId":"gone","IsRead":true}},{{"UserId":"{0}","IsRead":true}}]}})",
          bruno->Id()));
  // Bruno asks first, so he is entry 0 and carla entry 1 in the checks below.
  for (const auto& user : {bruno, carla}) {
    Rpc(user, "Club_JoinRequest", Json::Object({{"clubId", clubId}}).ToString());
  }
  auto& controller = Shared<TeamNotificationsController>();
  const auto context = Context();
  ASSERT_EQ(context->AllJoinRequests.Count(), 2);
  EXPECT_TRUE(context->AllJoinRequests[0]->IsRead);
  EXPECT_FALSE(context->AllJoinRequests[1]->IsRead);
  // Only unread requests count: bruno's was marked read on the device and carla's is new, which
  // gives 1.
  EXPECT_EQ(controller.GetNotificationCount(), 1);
  // The stored list held "gone" and bruno, and loading the context rewrote it to bruno and carla,
  // so the count is 2 again but for other people.
  EXPECT_EQ(TeamJoinRequestCollection::Load().Count(), 2) << "the withdrawn one is forgotten";
  controller.ReadAllRequests();
  EXPECT_EQ(controller.GetNotificationCount(), 0);

  // Bruno takes the second and last seat, which sets up the refusal of carla just after.
  Await(controller.AcceptRequest(context->AllJoinRequests[0]));
  ASSERT_EQ(context->AllJoinRequests.Count(), 1);
  Await(controller.AcceptRequest(context->AllJoinRequests[0]));
  EXPECT_EQ(context->AllJoinRequests.Count(), 1) << "the club is full: the request stays";
  Await(controller.RejectRequest(context->AllJoinRequests[0]));
  EXPECT_TRUE(context->AllJoinRequests.IsEmpty());
}

TEST_P(TeamNotificationsTest, AnInvitationNamesTheClubItWasSentFrom) {
  StartSignedIn({Install});
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  for (const auto& user : {anna, bruno}) {
    server.Run(user->Id(), [](server::Call& call) { server::Player(call).Add("tokens", 100); });
  }
  const auto first = Rpc(anna, "Club_Create", R"({"data":{"name":"I Lupi"}})")["club"];
  // Bruno has to be in the first club when he shares, since Club_Share names only the friend and
  // no club.
  Rpc(bruno, "Club_JoinRequest", Json::Object({{"clubId", first["id"]}}).ToString());
  BeFriendsWith(bruno->Id());
  Rpc(bruno, "Club_Share", Json::Object({{"friendId", Me()->UserId}}).ToString());
  // Moving bruno to another club makes his present club differ from the one he invited to, so an
  // invitation built from the sender's current club would fail the checks.
  Rpc(bruno, "Club_Leave", Json::Object({{"clubId", first["id"]}}).ToString());
  Rpc(bruno, "Club_Create", R"({"data":{"name":"Altri"}})");

  const auto listed =
      Await(Shared<TeamNotificationsController>().LoadNotifications({})).At(0).ValueOrDefault();
  const auto invitation = listed.As<TeamInviteNotification>();
  ASSERT_TRUE(invitation && invitation->Invite);
  EXPECT_EQ(invitation->Invite->clubName, "I Lupi");
  EXPECT_EQ(invitation->Invite->clubId, first["id"].AsString());
  EXPECT_EQ(invitation->Invite->sender->UserId, bruno->Id());
  EXPECT_EQ(invitation->Type(), support::NotificationType::TeamInvite);
}

}  // namespace
}  // namespace tresk::clubs
