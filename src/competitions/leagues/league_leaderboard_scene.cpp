#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/league_leaderboard.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {
namespace {

constexpr float kRowHeight = 112;
/// The round popup's rows, whose name has a line of its own.
constexpr float kRoundRowHeight = 150;
constexpr float kBarHeight = 64;
constexpr float kLevelWidth = 84;

/// A bar that stands in a column by itself, across its width.
void BuildLeaderboardBarRow(Node node, const char* sprite) {
  kit::AsRow(node, {.gap = 0});
  kit::place::Fix(node, 1, kBarHeight);
  BuildLeagueLeaderboardBar(node);
  node.Get<LeagueLeaderboardBarElement>()->background->SetSprite(sprite);
}

/// The name across the row, above the level bar, the score and the prize: in the round popup's
/// narrower card a row with a prize left its name a third of the room that the others had.
void PutTheNameOnALineOfItsOwn(LeagueLeaderboardElement& row) {
  const Node lines = row.userInfo->userName->GetNode().Parent();
  const auto below = kit::Row(lines, "Below", {.gap = kit::kTight});
  row.userInfo->levelContainer.SetParent(below.node);
  kit::Spacer(below);
  row.score->GetNode().Parent().SetParent(below.node);
}

}  // namespace

void BuildLeagueLeaderboardRow(Node node) {
  auto& row = node.Add<LeagueLeaderboardElement>();
  row.size = kRowHeight;
  const auto paper = kit::AsListRow(node, {.height = kRowHeight - kit::kTight});
  row.background = paper;
  row.position = kit::Number(paper, "Position").Width(64);
  row.userInfo = ui::BuildBadge(paper, "Badge", 72);
  row.userInfo->HideLevelAndBadges();
  // The score, the prize and the crest keep their room beside a narrower level bar: in the round
  // popup's card the badge's own width ran under them.
  if (row.userInfo->levelContainer) kit::place::Fix(row.userInfo->levelContainer, 0, kLevelWidth);
  kit::place::Grow(row.userInfo->GetNode(), 1);
  const auto numbers = kit::Column(paper, "Numbers", {.gap = 0});
  row.score = kit::Number(numbers, "Score");
  const auto prize = kit::Amount(numbers, "Prize", "coin");
  auto& panel = prize.node.Add<store::CurrencyPanel>();
  panel.value = prize;
  panel.icons.Add(prize.icon);
  row.prize = panel;
  row.prizeArea = prize.node;
  const auto crest = kit::Area(paper, "Crest", {60, 60});
  row.leagueCrest = crest.node.Add<SmallLeagueCrestInstantiator>();
  row.leagueCrest->useCurrentLeague = false;
  row.leagueCrest->deferInstantiation = true;
}

void BuildLeagueLeaderboardBar(Node node) {
  auto& bar = node.Add<LeagueLeaderboardBarElement>();
  bar.size = kBarHeight;
  const auto band = kit::Picture(node, "Band", "competitions/bar_top")
                        .Fill({.left = 8, .right = 8, .top = 6, .bottom = 6});
  bar.background = band;
  kit::SetSurface(band.node, kit::Surface::Dark);
  // One line, smaller where the round popup's card is narrow: two would run out of the band.
  bar.text = kit::Caption(band.node, "Text", {}, {.oneLine = true}).Fill({.left = 16, .right = 16});
}

LeagueLeaderboardScroller& BuildLeagueLeaderboard(Node parent, bool followController) {
  const auto list = kit::RecyclingList(parent, "Leaderboard", {.gap = 0}).Fill();
  auto& scroller = list.node.Add<LeagueLeaderboardScroller>();
  scroller.scroller = list;
  scroller.followController = followController;
  scroller.leaderboardEntryPrefab = {
      .cellIdentifier = "LeagueRow", .build = BuildLeagueLeaderboardRow, .size = kRowHeight};
  scroller.leaderboardBarPrefab = {
      .cellIdentifier = "LeagueBar", .build = BuildLeagueLeaderboardBar, .size = kBarHeight};
  return scroller;
}

LeagueLeaderboardFiller& BuildLeagueLeaderboardFiller(Node parent, float height,
                                                      LeagueLeaderboardCategoryUI& categoryUI) {
  const auto well = kit::Well(parent, "Leaderboard", {.gap = 0}).Height(height);
  categoryUI.leaderboardBackground = well.node.Get<Image>();
  const auto list = kit::ScrollList(well, "Rows", {.gap = 0}).Grow();
  auto& filler = list.node.Add<LeagueLeaderboardFiller>();
  filler.scrollRect = list;
  filler.categoryUI = categoryUI;
  filler.leaderboardElementPrefab = [](Node node) {
    kit::place::Fix(node, 1, kRoundRowHeight);
    BuildLeagueLeaderboardRow(node);
    auto& row = *node.Get<LeagueLeaderboardElement>();
    row.size = kRoundRowHeight;
    PutTheNameOnALineOfItsOwn(row);
  };
  filler.topBarPrefab = [](Node node) { BuildLeaderboardBarRow(node, "competitions/bar_top"); };
  filler.bottomBarPrefab = [](Node node) {
    BuildLeaderboardBarRow(node, "competitions/bar_bottom");
  };
  filler.boosterPrefab = [](Node node) {
    BuildLeaderboardBarRow(node, "competitions/bar_booster");
  };
  return filler;
}

}  // namespace tresk::competitions
