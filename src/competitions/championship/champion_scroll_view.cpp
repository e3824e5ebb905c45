/*
 * Shows champions in reused row nodes, keeping each node's row component in a cache. Start fills
 * the cache from the scroll content, and SetItem adds what it missed.
 */
#include "competitions/championship/champion_scroll_view.h"

#include "competitions/leagues/league_leaderboard.h"
#include "navigation/suppliers.h"
#include "platform/engine/scroll/scroll_rect.h"

namespace tresk::competitions {

void ChampionScrollView::Start() {
  const auto scroll = GetNode().Get<ScrollRect>();
  if (!scroll || !scroll->content) return;
  for (const Node& child : scroll->content.ChildrenView()) {
    if (const auto element = child.Get<LeagueLeaderboardElement>()) cache.Set(child, element);
  }
}

void ChampionScrollView::SetItem(Node t, const TreskLeagueLeaderboardEntry& o) {
  const auto* found = cache.Find(t);
  // A cached null counts as a miss, so the component is looked up again.
  if (!found || !*found) {
    cache.Set(t, t.Get<LeagueLeaderboardElement>());
    found = cache.Find(t);
  }
  if (!*found) return;
  // An entry absent from `data` gives -1, and -1 % 2 is not 0, so it does not alternate.
  const int index = data.FindIndex(
      [&](const TreskLeagueLeaderboardEntry& each) { return each.userId == o.userId; });
  (*found)->SimpleFill(o, index % 2 == 0, o.userId == navigation::CurrentUserId());
}

}  // namespace tresk::competitions
