/*
 * Covers finding clubs and reading their join requests. The search controller keeps one context
 * that successive calls change in place: a search fills the first page, GetMoreResults appends to
 * it, a new order re-sorts it and a blank query returns it to suggestions. Clubs are made by
 * separate players on a server whose page size is cut to two, so three matches need two pages. The
 * remaining tests cover the player's own pending requests and the sort by member count, the latter
 * without any server call.
 */
#include "clubs/screens/team_search.h"
#include "clubs/install.h"
#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "platform/base/files.h"
#include "support/game/signed_in_test.h"

namespace tresk::clubs {
namespace {

/// Three clubs whose names hold "Lupi", found two to a page.
class TeamSearchTest : public SignedInTest {
 protected:
  // The server config is read from the assets, changed in one value and written for the test
  // server, so the other club rules stay as they are. The restart follows the write so that the
  // server starts with the new page size.
  void SetUp() override {
    SignedInTest::SetUp();
    auto rules = Json::Parse(
        ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/clubs/clubs.json")));
    rules.Edit("content").Set("maxSearchResults", 2);
    server.WriteConfig("clubs.json", rules.ToString());
    server.Stop();
    server.Start();
  }
  std::string ClubOf(const std::string& owner, const std::string& name, bool open) {
    const auto user = SignIn(owner);
    server.Run(user->Id(), [](server::Call& call) { server::Player(call).Add("tokens", 100); });
    const Json created =
        Rpc(user, "Club_Create",
            Json::Object({{"data", Json::Object({{"name", name}, {"open", open}})}}).ToString());
    return created["club"]["id"].AsString();
  }
  static List<std::string> Names(const TeamSearchContext& context) {
    return context.TeamList.Teams.Select([](const TeamData& team) { return team.Name(); });
  }
};
TRESK_OVER_BOTH_TRANSPORTS(TeamSearchTest);

TEST_P(TeamSearchTest, ASearchPagesOnAndOnlyANewQueryAsksTheServer) {
  // The club name doubles as the owner's sign-in name, which gives each club a different founder.
  for (const auto* name : {"Lupi Alfa", "Lupi Beta", "Lupi Gamma"}) ClubOf(name, name, true);
  StartSignedIn({Install});
  auto& controller = Shared<TeamSearchController>();
  const auto suggestions = Await(controller.GetTypedContext());
  EXPECT_FALSE(suggestions->IsSearchResult);
  EXPECT_FALSE(suggestions->SearchQuery);

  Await(controller.SearchTeams(std::string("Lupi"), std::string("Name")));
  // Later checks read this same context, so paging, sorting and clearing must update it rather
  // than put another in its place.
  const auto context = controller.CachedContext;
  EXPECT_TRUE(context->IsSearchResult);
  EXPECT_EQ(Names(*context), (List<std::string>{"Lupi Alfa", "Lupi Beta"}));
  // After the first page the total need only exceed the two loaded clubs. The exact figure, 3, is
  // expected once the last page is in.
  EXPECT_GT(context->TeamList.TotalCount, 2) << "the list may ask for the next page";

  Await(controller.GetMoreResults());
  EXPECT_EQ(Names(*context), (List<std::string>{"Lupi Alfa", "Lupi Beta", "Lupi Gamma"}));
  EXPECT_EQ(context->TeamList.TotalCount, 3);

  // Another order only sorts what is there: a new search would bring back the first page.
  Await(controller.SearchTeams(std::string("Lupi"), std::string(TeamSearchController::kMembers)));
  EXPECT_EQ(context->OrderBy, std::string(TeamSearchController::kMembers));
  EXPECT_EQ(context->TeamList.Teams.Count(), 3);

  // A query of spaces counts as no query: it clears the search text and the order along with the
  // result flag.
  Await(controller.SearchTeams(std::string("   "), std::string("Name")));
  EXPECT_FALSE(context->IsSearchResult);
  EXPECT_FALSE(context->SearchQuery);
  EXPECT_FALSE(context->OrderBy);
}

TEST_P(TeamSearchTest, TheOwnClubsRequestsNeedNoIdAndAClublessPlayerHasNone) {
  StartSignedIn({Install});
  EXPECT_TRUE(Await(GetTeamPendingRequest("")).IsEmpty());
  server.Run(Me()->UserId, [](server::Call& call) { server::Player(call).Add("tokens", 100); });
  const auto created = Await(CreateTeam("I Lupi", "", {}, false, 0));
  ASSERT_TRUE(created.OperationCompleted()) << created.errorMessage;
  const auto carla = SignIn("carla");
  Rpc(carla, "Club_JoinRequest", Json::Object({{"clubId", created.Club().id}}).ToString());
  // An empty id stands for the player's own club, so the local data must show that club before the
  // requests are asked for.
  ASSERT_TRUE(StepUntil([&] { return Me()->HasTeam(); }));
  const auto requests = Await(GetTeamPendingRequest(""));
  ASSERT_EQ(requests.Count(), 1);
  EXPECT_EQ(requests[0].userId, carla->Id());
}

// Ties keep their input order: from 10, 3, 3 the result is Tre, AltriTre, Dieci. Sorting ties by
// name would put AltriTre first and fail.
TEST_P(TeamSearchTest, SortingByMembersPutsTheSmallestFirstAndKeepsTies) {
  StartSignedIn({Install});
  const auto team = [](const std::string& name, int members) {
    ClubData club;
    club.id = club.displayName = name;
    // The size comes from real member entries, each with a distinct user id such as "Tre0", "Tre1"
    // and "Tre2".
    for (int index = 0; index < members; ++index) {
      club.members.Add(ClubMember{.role = "Member", .userId = name + ToText(index)});
    }
    return TeamData(club);
  };
  const List<TeamData> teams = {team("Dieci", 10), team("Tre", 3), team("AltriTre", 3)};
  EXPECT_EQ(ByMembers(teams).Select([](const TeamData& data) { return data.Name(); }),
            (List<std::string>{"Tre", "AltriTre", "Dieci"}));
}

}  // namespace
}  // namespace tresk::clubs
