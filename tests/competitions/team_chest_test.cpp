#include "competitions/club_chest/team_chest_views.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"

namespace tresk::competitions {
namespace {

class TeamChestViews : public EngineTest {
 public:
  OfflineData data;
  const Node root = Node::Create("Root");
};

TEST_F(TeamChestViews, EveryMemberWithPointsHasARowOnEitherSideOfTheThreshold) {
  {
    BuildScope scope;
    BuildTeamChestMainPanel(root);
  }
  auto& scroller = *root.GetInChildren<TeamChestV2TeamScroller>(Inactive::Include);
  List<TeamChestV2MemberData> members;
  for (const auto& [id, points] :
       {std::pair{"anna", 130}, {"carla", 40}, {"bruno", 40}, {"dario", 60}}) {
    members.Add({.userId = id, .points = points, .inTeam = true});
  }
  members.Add({.userId = "elsa", .points = 90, .inTeam = false});  // gone from the club
  scroller.Fill(members, 50, 90);
  Step();
  int shown = 0;
  for (const Node& row : scroller.content.Children()) {
    if (row.Name() == "Member" && row.ActiveSelf()) ++shown;
  }
  EXPECT_EQ(shown, 4) << "each member in the club, two over the threshold and two under it";
}

}  // namespace
}  // namespace tresk::competitions
