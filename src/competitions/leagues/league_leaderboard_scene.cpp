#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/league_leaderboard.h"
#include "platform/engine/graphics/image.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {
namespace {

constexpr float kRowHeight = 112;
constexpr float kBarHeight = 64;

}  // namespace

void BuildLeagueLeaderboardRow(Node node) {
  auto& row = node.Add<LeagueLeaderboardElement>();
  row.size = kRowHeight;
  const auto paper = kit::AsListRow(node, {.height = kRowHeight - kit::kTight});
  row.background = paper;
  row.position = kit::Number(paper, "Position").Width(64);
  row.userInfo = ui::BuildBadge(paper, "Badge", 72);
  row.userInfo->HideLevelAndBadges();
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
  bar.text = kit::Caption(band.node, "Text").Fill({.left = 16, .right = 16});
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

}  // namespace tresk::competitions
