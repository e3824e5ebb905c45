#include "competitions/club_chest/team_chest_views.h"
#include "platform/base/format.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"
#include "ui/time/timer_controller.h"

namespace tresk::competitions {
namespace {

// GoogleTest makes a new fixture for each test, so no tree or user data carries over. Members are
// created after the EngineTest base and in declaration order, so data exists before root.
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
  // With a threshold of 50, anna and dario lie over it and carla and bruno under it. The last two
  // tie on 40 points, so the count also shows that equal points don't merge or drop a row.
  for (const auto& [id, points] :
       {std::pair{"anna", 130}, {"carla", 40}, {"bruno", 40}, {"dario", 60}}) {
    members.Add({.userId = id, .points = points, .inTeam = true});
  }
  // Her 90 points would put her over the threshold, so a fill that ignored inTeam would show five
  // rows.
  members.Add({.userId = "elsa", .points = 90, .inTeam = false});  // gone from the club
  scroller.Fill(members, 50, 90);
  Step();
  int shown = 0;
  for (const Node& row : scroller.content.Children()) {
    if (row.Name() == "Member" && row.ActiveSelf()) ++shown;
  }
  EXPECT_EQ(shown, 4) << "each member in the club, two over the threshold and two under it";
}

/// A week's chest whose collecting ends in five seconds, with the player over the threshold.
Ref<TeamChestContext> EndingSoon(const std::string& userId) {
  const DateTime now = DateTime::UtcNow();
  // Each offset is taken from the same now, so the windows keep their exact distance from one
  // another.
  const auto at = [&](TimeSpan offset) { return (now + offset).ToString("O"); };
  const auto days = [](int n) { return TimeSpan::FromDays(n); };
  auto context = MakeRef<TeamChestContext>();
  // The status is parsed from JSON text, so the keys here must match the names that the parser
  // reads.
  context->TeamChestV2Status = FromJson<TeamChestV2Status>(
      Json::Object(
          {{"eventAvailable", true},
           {"eventData",
            Json::Object(
                {{"visible", Json::Object({{"start", at(-days(4))}, {"end", at(days(2))}})},
                 {"active",
                  Json::Object({{"start", at(-days(4))}, {"end", at(TimeSpan::FromSeconds(5))}})},
                 {"maxRedeemTime", at(days(2))}})},
           {"team", Json::Object({{"clubId", "lupi"},
                                  {"members", Json::Array({Json::Object({{"userId", userId},
                                                                         {"points", 60},
                                                                         {"inTeam", true}})})}})},
           {"player", Json::Object({{"playerRedeemThreshold", 50}})}})
          .ToString());
  return context;
}

TEST_F(TeamChestViews, AtTheEndOfTheWeeksCountdownTheButtonTurnsToTheOpenChest) {
  data.user->UserId = "anna";
  {
    BuildScope scope;
    BuildTeamChestButton(root);
  }
  auto& button = *root.GetInChildren<TeamChestV2ButtonFiller>(Inactive::Include);
  button.Fill(EndingSoon("anna"));
  Step();
  EXPECT_TRUE(button.activeContainer.ActiveSelf());
  EXPECT_FALSE(button.endingContainer.ActiveSelf());
  // Seven seconds pass the five-second end of collecting, while the visible window and the redeem
  // time still have two days to run.
  StepSeconds(7);
  EXPECT_FALSE(button.activeContainer.ActiveSelf()) << "not stuck at 00:00";
  EXPECT_TRUE(button.endingContainer.ActiveSelf() && button.toRedeemText.ActiveSelf())
      << "it counts down to the chest's expiry";
  // Shown, the button asks for the club's chest, which no server gives here.
  EXPECT_TRUE(TakeError("There is no user context"));
  EXPECT_TRUE(TakeError("No asset bundles"));
}

// In the weekend the button says "to open" only to a member whose points open a chest.
TEST_F(TeamChestViews, InTheWeekendTheButtonTellsAMemberUnderTheThresholdSo) {
  data.user->UserId = "anna";
  {
    BuildScope scope;
    BuildTeamChestButton(root);
  }
  auto& button = *root.GetInChildren<TeamChestV2ButtonFiller>(Inactive::Include);
  const struct {
    const char* member;
    int points;
    const char* says;
  } cases[] = {{"anna", 60, "To open"},
               {"anna", 50, "To open"},
               {"anna", 49, "Under 50 points"},
               {"bruno", 60, "Under 50 points"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(Format("{0} {1}", each.member, each.points));
    const auto context = EndingSoon(each.member);
    auto& status = *context->TeamChestV2Status;
    status.team.members[0].points = each.points;
    // An end equal to the start, four days ago, closes collecting at once without waiting for a
    // countdown.
    status.eventData.active.end = status.eventData.active.start;  // the weekend
    // The same button is filled for each case, so each fill must replace the text left by the last
    // one.
    button.Fill(context);
    Step();
    ASSERT_TRUE(button.endingContainer.ActiveSelf() && button.toRedeemText.ActiveSelf());
    EXPECT_EQ(button.toRedeemText.Get<Text>()->GetText(), each.says);
  }
  EXPECT_TRUE(TakeError("There is no user context"));
  EXPECT_TRUE(TakeError("No asset bundles"));
}

TEST_F(TeamChestViews, AtTheEndOfTheWeeksCountdownThePanelTurnsToTheChestsExpiry) {
  data.user->UserId = "anna";
  {
    BuildScope scope;
    BuildTeamChestMainPanel(root);
  }
  auto& panel = *root.GetInChildren<TeamChestV2MainPanelFiller>(Inactive::Include);
  // The screen hides once built, until the navigator shows it: shown here by hand.
  Step();
  for (Node node = panel.timer->GetNode(); node; node = node.Parent()) node.SetActive(true);
  panel.Fill(EndingSoon("anna"));
  Step();
  // Kept as a copy taken before time moves on, to compare with the later text.
  const std::string collecting = panel.timerLabel->GetText();
  StepSeconds(7);
  EXPECT_NE(panel.timerLabel->GetText(), collecting) << "not stuck at 00:00";
  EXPECT_TRUE(panel.redeem.ActiveSelf()) << "the chest won is to open";
}

/// A list's area of 400 high, and the club's row followed at some height from its bottom edge.
class TeamChestDivisionBoard : public CanvasTest {
 public:
  // The body runs after the member initialisers, so anchor already refers to the added component.
  // The row starts hidden, so it shows only if the anchor turns it on.
  TeamChestDivisionBoard() {
    anchor.reference = Box("List", {0, 0}, {400, 400});
    anchor.row = Box("MyClub", {0, -260}, {400, 80});
    anchor.row.SetActive(false);
  }
  // Moves the followed place, gives the anchor time to react, and returns the row's own active
  // flag. Offsets are from the centre: the list reaches from -200 to 200, so at -190 the 80-high
  // place covers -230 to -150 and crosses the bottom edge.
  bool RowShownWithItsPlaceAt(float offset) {
    place.Place(anchor::kCenter, {0, offset}, {400, 80});
    StepSeconds(0.2);
    return anchor.row.ActiveSelf();
  }

  OfflineData data;
  TeamChestV2DivisionEntryMyClubAnchor& anchor =
      canvas.AddChild("Board").Add<TeamChestV2DivisionEntryMyClubAnchor>();
  const Node place = Box("MyClubPlace", {0, 0}, {400, 80});
};

TEST(TeamChestPreview, TheAnswerCarriesTheChestStatusAndTheRequestOnlyTheEnvelope) {
  const auto answer = FromJson<Club_GetEventStatusPreviewResponse>(
      R"({"status": {"team": {"clubId": "lupi", "level": 3}, "eventAvailable": true}})");
  EXPECT_TRUE(answer.status.EventAvailable());
  EXPECT_EQ(answer.status.Team().clubId, "lupi");
  EXPECT_EQ(answer.status.Team().level, 3);
  // Compared as exact text, so the order of the keys matters, and fields left unset must still be
  // written as empty strings.
  EXPECT_EQ(ToJsonValue(Club_GetEventStatusPreview{{.userId = "anna"}}).ToString(),
            R"({"userId":"anna","appVersion":"","bundleID":""})");
}

TEST_F(TeamChestDivisionBoard, HoldsThePlayersClubBelowTheListWhileItsRowLiesBelowTheEdge) {
  EXPECT_FALSE(RowShownWithItsPlaceAt(-600)) << "nothing to follow before the board is filled";
  anchor.Fill(place);
  EXPECT_TRUE(RowShownWithItsPlaceAt(-600)) << "far below the list";
  EXPECT_TRUE(RowShownWithItsPlaceAt(-190)) << "cut by the bottom edge";
  EXPECT_FALSE(RowShownWithItsPlaceAt(0)) << "in sight in the list";
  EXPECT_FALSE(RowShownWithItsPlaceAt(600)) << "above the list, where it goes with the rows";
  // The place is still set and -600 showed the row earlier, so only the cleared flag can keep it
  // hidden now.
  anchor.filled = false;
  EXPECT_FALSE(RowShownWithItsPlaceAt(-600)) << "a board filled anew follows nothing yet";
}

}  // namespace
}  // namespace tresk::competitions
