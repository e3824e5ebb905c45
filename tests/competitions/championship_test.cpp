/*
 * Tests two separate parts of the club championship. The first is the rule that decides from the
 * time and the number of announcements already shown whether the home screen owes the player
 * another one. The second is the leaderboard's scroll view, which is given entries, binds them to
 * ready-made row views and marks the player's own row. The rule is tested as a plain function on
 * fixed dates, while the scroll view needs a canvas and stepped frames.
 */
#include "competitions/championship/champion_scroll_view.h"
#include "competitions/championship/championship_screens.h"
#include "competitions/leagues/league_leaderboard.h"
#include "navigation/suppliers.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "support/game/offline_data.h"

namespace tresk::competitions {
namespace {

// The result has three states: empty means nothing is due, false an ordinary announcement, and
// true one that says the start is near. The wait here is ten days, so its last tenth begins at day
// 9. At 9.5 days a count of 1 still gives true, while at day 3 the same count gives nothing.
TEST(ChampionshipAnnouncements, ComeOnceWhenShownAndOnceMoreInTheLastTenthBeforeTheStart) {
  const DateTime visible = DateTime::Parse("2025-04-09T00:00:00Z", DateStyle::RoundtripKind);
  const DateTime start = visible.AddDays(10);
  const struct {
    double daysIn;
    int count;
    Optional<bool> due;
  } cases[] = {
      {-1, 0, {}},      // not shown yet
      {0.5, 0, false},  // the first home entry while it shows
      {3, 1, {}},       // announced once already
      {9.5, 1, true},   // the last day: about to begin
      {9.5, 2, {}},     // both announcements made
      {9.2, 0, true},   // a first entry in the last tenth is the only one
      {10, 0, {}},      // it has begun
      {10, 1, {}},
  };
  for (const auto& each : cases) {
    // Days are turned into hours to allow fractions: 9.2 days is 220.8 hours, past the 216 at
    // which the last tenth begins.
    EXPECT_EQ(ClubDivisionChampionshipIncomingPopupAuthority::AnnouncementDue(
                  visible + TimeSpan::FromHours(each.daysIn * 24), visible, start, each.count),
              each.due)
        << each.daysIn << " days in, " << each.count << " shown";
  }
}

/// A view of 400 by 400 over six league row views of 70.
class ChampionRows : public CanvasTest {
 protected:
  ChampionRows() {
    const Node view = canvas.AddChild("View").Place(anchor::kCenter, {}, {400, 400});
    auto& scroll = view.Add<ScrollRect>();
    const Node content = view.AddChild("Content").Place(anchor::kTop, {}, {400, 400});
    scroll.content = content;
    scroll.horizontal = false;
    scroll.vertical = true;
    // Six rows of 70 make 420, a little more than the 400 of the view, and more rows than the test
    // has entries.
    for (int i = 0; i < 6; ++i) {
      const Node row = content.AddChild("Row").Place(anchor::kTop, {}, {0, 70});
      auto& element = row.Add<LeagueLeaderboardElement>();
      element.background = row.Add<Image>();
      element.position = row.AddChild("Position").Add<Text>();
      element.score = row.AddChild("Score").Add<Text>();
    }
    // Added last, so the scroll, its content and the rows with their labels already exist when
    // this component arrives.
    champions = view.Add<ChampionScrollView>();
  }

  static TreskLeagueLeaderboardEntry Entry(std::string userId, int rank, int64_t score) {
    TreskLeagueLeaderboardEntry entry;
    entry.userId = std::move(userId);
    entry.rank = rank;
    entry.score = score;
    return entry;
  }

  OfflineData data;
  Handle<ChampionScrollView> champions;
};

TEST_F(ChampionRows, FillTheirViewsInOrderAndHighlightOnlyThePlayersOwn) {
  // The player's entry sits between two others, so its background can be compared with a row on
  // either side.
  champions->data = {Entry("anna", 1, 2400), Entry(navigation::CurrentUserId(), 2, 1300),
                     Entry("bruno", 3, 0)};
  champions->ResetElements(true);
  StepSeconds(1);
  List<Handle<LeagueLeaderboardElement>> shown;
  for (const Node& row : champions->GetNode().Get<ScrollRect>()->content.ChildrenView()) {
    // Three entries leave some of the six row views unused, so only active rows that hold an entry
    // are collected.
    if (row.ActiveSelf() && row.Get<LeagueLeaderboardElement>()->currentEntry)
      shown.Add(row.Get<LeagueLeaderboardElement>());
  }
  ASSERT_EQ(shown.Count(), 3);
  std::string texts;
  for (const auto& element : shown)
    texts += element->position->GetText() + ":" + element->score->GetText() + " ";
  // Scores get group separators, and a score of 0 is shown as a dash.
  EXPECT_EQ(texts, "1:2,400 2:1,300 3:- ");
  EXPECT_NE(shown[1]->background->GetSprite(), shown[0]->background->GetSprite())
      << "the player's own row stands out";
  EXPECT_EQ(shown[0]->background->GetSprite(), shown[2]->background->GetSprite());
}

}  // namespace
}  // namespace tresk::competitions
