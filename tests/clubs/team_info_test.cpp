/*
 * Checks how a club's info context is kept by club id: the same object comes back until
 * RefreshContext replaces it with a fetched one and announces that through onContextUpdated. Clubs
 * of two other players show that refreshing one id leaves the other's context alone. The signed-in
 * player's join request is the change that tells a kept context from a fetched one, so the test
 * asks, refreshes and looks again in that order.
 */
#include "clubs/install.h"
#include "clubs/screens/team_info_panel.h"
#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "navigation/contexts/panel_context.h"
#include "support/game/signed_in_test.h"

namespace tresk::clubs {
namespace {

class TeamInfoTest : public SignedInTest {
 protected:
  static Ref<navigation::StringPanelContextProviderArgs> Club(const std::string& id) {
    return MakeRef<navigation::StringPanelContextProviderArgs>(id);
  }
};
TRESK_OVER_BOTH_TRANSPORTS(TeamInfoTest);

TEST_P(TeamInfoTest, TheClubsInfoIsKeptPerClubUntilARefreshFetchesAndAnnouncesIt) {
  StartSignedIn({Install});
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  for (const auto& user : {anna, bruno}) {
    server.Run(user->Id(), [](server::Call& call) { server::Player(call).Add("tokens", 100); });
  }
  const auto lupi =
      Rpc(anna, "Club_Create", R"({"data":{"name":"I Lupi","open":false}})")["club"]["id"]
          .AsString();
  const auto orsi =
      Rpc(bruno, "Club_Create", R"({"data":{"name":"Gli Orsi","open":false}})")["club"]["id"]
          .AsString();
  auto& provider = Shared<TeamInfoContextProvider>();
  const auto first = Await(provider.GetTypedContext(Club(lupi)));
  EXPECT_FALSE(first->HasPendingRequest);
  EXPECT_EQ(Await(provider.GetTypedContext(Club(lupi))), first) << "one entry for equal ids";
  EXPECT_NE(Await(provider.GetTypedContext(Club(orsi))), first);

  // An empty id still yields a context, with empty team data and no pending request, rather than a
  // null one.
  const auto empty = Await(provider.GetTypedContext(Club("")));
  EXPECT_TRUE(empty->TeamData.ID().empty());
  EXPECT_FALSE(empty->HasPendingRequest);

  // The club was created with open false, so joining leaves a request waiting instead of making a
  // member.
  ASSERT_TRUE(Await(JoinTeam(lupi)).OperationCompleted());
  EXPECT_FALSE(Await(provider.GetTypedContext(Club(lupi)))->HasPendingRequest) << "still kept";

  Ref<TeamInfoContext> announced;
  provider.onContextUpdated.Subscribe(this, [&](Ref<navigation::IPanelContext> context) {
    announced = context.As<TeamInfoContext>();
  });
  provider.RefreshContext(lupi);
  ASSERT_TRUE(StepUntil([&] { return announced != nullptr; }));
  EXPECT_TRUE(announced->HasPendingRequest);
  EXPECT_EQ(Await(provider.GetTypedContext(Club(lupi))), announced);
  EXPECT_FALSE(Await(provider.GetTypedContext(Club(orsi)))->HasPendingRequest);
  // The handler captures the local announced by reference, so it must be gone before the test body
  // returns.
  provider.onContextUpdated.Unsubscribe(*this);

  // Another player signs in: nobody's request is theirs yet.
  Users()->LoginLogout.Raise();
  // Nothing is stepped or awaited after the raise, so the flag has to be cleared at once, on the
  // object already handed out.
  EXPECT_FALSE(announced->HasPendingRequest);
}

}  // namespace
}  // namespace tresk::clubs
