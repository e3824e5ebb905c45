#pragma once

#include "competitions/leagues/league_records.h"
#include "platform/base/ordered_map.h"
#include "ui/lists/adaptive_scroll_view.h"

namespace tresk::competitions {

class LeagueLeaderboardElement;

/// Champions as league rows, in the fixed row views of an adaptive scroll view: every other row
/// alternates, and the player's own is highlighted.
class ChampionScrollView : public ui::AdaptiveScrollView<TreskLeagueLeaderboardEntry> {
 public:
  void Start() override;
  void SetLayoutChild() { SetLayout(); }

 protected:
  void SetItem(Node t, const TreskLeagueLeaderboardEntry& o) override;

 private:
  OrderedMap<Node, Handle<LeagueLeaderboardElement>> cache;
};

}  // namespace tresk::competitions
