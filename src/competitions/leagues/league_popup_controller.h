#pragma once

#include <string>

#include "competitions/leagues/league_records.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::competitions {

inline constexpr char kLeaguePrize[] = "LeaguePrize";
inline constexpr char kLeagueNoPrize[] = "LeagueNoPrize";
inline constexpr char kLeagueLeaderboard[] = "LeagueLeaderboard";
inline constexpr char kLeagueChange[] = "LeagueChange";
inline constexpr char kHeroicLeagueWinner[] = "HeroicLeagueWinner";
inline constexpr char kEnterLeagueLeaderboard[] = "EnterLeagueLeaderboard";

struct LeagueRoundOverContext : RefCounted, navigation::IPanelContext {
  explicit LeagueRoundOverContext(LeaguePlayerDataResult result) : result(std::move(result)) {}

  LeaguePlayerDataResult result;
};

struct LeagueChangeContext : RefCounted, navigation::IPanelContext {
  int currentLeague = 0;
  int lastLeague = 0;
  bool promoted = false;
};

/// The popups after a round: `ServiceLocator::LeaguePopupController()`. It shows a closed round's
/// result once (the prize until it is redeemed, else the result without one), redeems the prize,
/// and leads on to the change of league and back to where the player was. The popups follow a
/// redeem by `askRedeem`, `redeemed` and `failed`.
class LeaguePopupController : public SharedAsset {
 public:
  enum class Type { LeaguePrize = 0, LeagueNoPrize = 1, LeagueLeaderboard = 2, LeagueChange = 3 };

  static constexpr char kLastSeenLeagueResult[] = "LastSeenLeagueResult_{0}";
  static constexpr char kHeroicLeagueWinnerShow[] = "HeroicLeagueWinnerShow";

  void Inject(Container& container) override;

  /// Whether a round's popup opens: a round already seen, or not closed yet, opens none.
  bool Show(LeaguePlayerDataResult status);
  bool InitLeaguesUI();
  void NavigateTo(Type type);
  void RedeemLeague();
  Promise<> ExitPanels();
  void Exit() { ExitOnceFree().Forget(); }
  void PlayNow();
  void OpenLeaderboard();
  void BackFromLeaderboard();

  bool HeroicLeagueWinnerShouldShow() const;
  void SetHeroicLeagueWinnerShouldShow(bool show);
  std::string LastSeenLeagueResult() const;
  /// The round's result, once the player has left its popup by one of its buttons: no later home
  /// shows it again. A prize still to collect is remembered only by its redeem.
  void MarkResultSeen();
  /// The popup of the round's result has gone without the player's tap, under another screen:
  /// the next home asks for the result again.
  void ResultLeftUnseen();
  void ResetAuthority() { authorityInitialized = false; }
  /// Takes the end of the visible window of the event "league", once and only while it lies
  /// ahead. Nothing asks for it: a round's end does not block the game.
  void AuthorityDataInit();
  bool ShouldShowBlockingLeaguePopup() const;

  Event<> askRedeem;
  Event<> redeemed;
  Event<> failed;
  std::string previousPanel;
  Optional<LeaguePlayerDataResult> leagueDataResult;
  LeagueLeaderboard leaderboard;
  Optional<LeagueRoundInfo> roundInfo;
  DateTime leagueEndTime;
  bool authorityInitialized = false;
  bool ShouldCheckEndLeague = true;
  /// The league authority's ask for the last round is under way: a home entered meanwhile leaves
  /// it to that ask rather than sending another, whose popup would open over the first one's.
  bool askingLastResult = false;

 private:
  Task<> Redeem();
  Task<> PlayNowAfterExit();
  Task<> ExitOnceFree();
  Task<> LoadPreviousLeaderboard();
};

}  // namespace tresk::competitions

TRESK_LOCATED(LeaguePopupController, competitions::LeaguePopupController)
