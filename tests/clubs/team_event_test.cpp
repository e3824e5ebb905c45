/*
 * Checks the club event from its data up to its panel. The first test parses JSON and probes the
 * event's dates and the lookup of a config, the second fills a row of shields on a bare canvas,
 * and the last opens the real panel in a signed-in club, over both transports, where no event is
 * running.
 */
#include "clubs/brunos_club.h"
#include "clubs/install.h"
#include "clubs/team_event/team_event_data.h"
#include "clubs/team_event/team_event_leaderboard.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "platform/base/archive.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/scenes.h"
#include "support/engine/canvas_test.h"
#include "support/game/chat_channels.h"
#include "ui/install.h"

namespace tresk::clubs {
namespace {

TEST(TeamEventData, AnEventRunsFromItsStartToItsEndBothIncludedAndAConfigIsFoundByItsId) {
  const auto teamEvent = FromJson<TeamEventData>((
      R"({"active":{"start":"2026-03-02T10:00:00Z","end":"2026-03-09T10:00:00Z"},
          "current":40,"participants":["anna"],"step":2,"objective":100})"));
  // Each edge is probed on both sides, one second apart: 09:59:59 is too early and 10:00:00
  // counts, then 10:00:00 a week later still counts and 10:00:01 does not.
  const struct {
    const char* now;
    bool active;
  } cases[] = {{"2026-03-02T09:59:59Z", false},
               {"2026-03-02T10:00:00Z", true},
               {"2026-03-09T10:00:00Z", true},
               {"2026-03-09T10:00:01Z", false}};
  for (const auto& one : cases) {
    EXPECT_EQ(teamEvent.IsActive(backend::DateRange::ParseStringToDate(one.now)), one.active)
        << one.now;
  }
  EXPECT_EQ(teamEvent.Current(), 40);
  EXPECT_EQ(teamEvent.Participants(), (List<std::string>{"anna"}));

  // Two entries share the id "spring", with three chests and with one, so MaxSteps tells which was
  // taken: 3 for the first, 1 for the second. An id that is not listed gives an empty result.
  const auto config = FromJson<Ref<TeamEventSerializationConfig>>(
      (R"({"data":[{"_id":"spring","chests":[{},{},{}]},{"_id":"spring","chests":[{}]}]})"));
  ASSERT_TRUE(config->Item("spring"));
  EXPECT_EQ(config->Item("spring")->MaxSteps(), 3) << "the first of that id";
  EXPECT_FALSE(config->Item("autumn"));
}

class TeamEventFillerTest : public CanvasTest {};

TEST_F(TeamEventFillerTest, TheShieldsAreMadeAgainForAnotherCountAndTheFirstOnesAreLit) {
  auto& head = canvas.AddChild("Event").Add<TeamEventFiller>();
  head.shieldsContainer = canvas.AddChild("Shields");
  head.shieldTemplate = [](Node node) { node.Add<Image>(); };
  head.shieldOn = "clubs/team_event/shield_on";
  head.shieldOff = "clubs/team_event/shield_off";
  // The second call asks for another count, so the three shields of the first must go: if they
  // stayed, the container would hold 8 children, not 5. Of the new five, indexes 0 and 1 are lit.
  head.FillShields(3, 3);
  head.FillShields(5, 2);
  Step();
  ASSERT_EQ(head.shields.Count(), 5);
  EXPECT_EQ(head.shieldsContainer.ChildCount(), 5);
  for (int index = 0; index < 5; ++index) {
    EXPECT_EQ(head.shields[index]->GetSprite()->Name(),
              index < 2 ? "clubs/team_event/shield_on" : "clubs/team_event/shield_off")
        << index;
  }
}

class TeamEventPanelTest : public InBrunosClubTest {};
TRESK_OVER_BOTH_TRANSPORTS(TeamEventPanelTest);

// No server call delivers a club event: the panel says that none runs, opened or refreshed.
TEST_P(TeamEventPanelTest, ThePanelShowsItsNoDataObjectAndAnEmptyRanking) {
  StartInBrunosClub({navigation::Install, ui::Install, InstallChatChannels, Install});
  // Opening is asynchronous, so the panel is looked up only once the promise has settled.
  const auto opened = ServiceLocator::Navigator()->Open(kTeamEventLeaderboardPanel);
  ASSERT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
  StepSeconds(0.5);
  Shot("team_event_panel");
  const auto panel = Scenes::World().FindDescendant(kTeamEventLeaderboardPanel);
  ASSERT_TRUE(panel);
  // Looks the objects up anew at each call, so the same check serves after opening and after the
  // refresh. Both must hold: the no-data object is visible and the ranking has zero cells.
  const auto shown = [&] {
    return panel.FindDescendant("NoData").ActiveInHierarchy() &&
           panel.FindDescendant("Ranking").Get<TreskLeaderboardScroller>()->GetNumberOfCells(
               *panel.FindDescendant("Ranking").Get<ListView>()) == 0;
  };
  EXPECT_TRUE(shown());
  // An empty context stands for a refresh that brings no event.
  Shared<TeamEventLeaderboardContextProvider>().OnChatContextChanged({});
  StepSeconds(0.5);
  EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace tresk::clubs
