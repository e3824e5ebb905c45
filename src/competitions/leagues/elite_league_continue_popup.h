#pragma once

#include <string>

#include "competitions/leagues/league_records.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "navigation/legacy/page.h"

namespace tresk {
class Text;
}

namespace tresk::competitions {

class LeagueLeaderboardElement;

inline constexpr char kEliteLeagueContinuePopup[] = "EliteLeagueContinuePopup";

/// The dates of the round under way, shown at most once a calendar week: each opening blocks the
/// popup until the next Monday.
class EliteLeagueContinuePopup : public navigation::AnimatedNavPanel {
 public:
  static constexpr char LAST_SEEN_POPUP_FMT[] = "eliteLeagueContinueLastSeen_{0}";

  /// What it is opened with: the player's row and the round under way.
  struct Parameters : RefCounted, navigation::INavigationParameters {
    Optional<TreskLeagueLeaderboardEntry> leaderboard;
    Optional<LeagueRoundInfo> roundInfo;
  };

  Promise<> OnEnter() override;
  void FillUI() override;

  /// The start of the Monday that follows the day after `localNow`.
  static DateTime NextMonday(DateTime localNow);
  /// The earliest date in UTC at which it may open again; the minimum date before the first time.
  DateTime LastSeen() const;
  void SetLastSeen(DateTime value);
  /// Whether the week lets it open now.
  static bool Due();

  Ref<Parameters> navParams;
  Handle<Text> dates;
  Handle<LeagueLeaderboardElement> myLeaderboard;

 private:
  Task<> Enter();
};

void BuildEliteLeagueContinuePopup(Node popup);

}  // namespace tresk::competitions
