#pragma once

#include <string>

#include "club_wars/intermediate_prizes/intermediate_prizes.h"
#include "club_wars/team_war/team_war_records.h"
#include "club_wars/war_loads.h"
#include "clubs/service/club_records.h"
#include "events/framework/unified_special_event.h"
#include "foundation/services/located.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/event_types.h"
#include "platform/base/event.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::data {
class TableConfig;
}
namespace tresk::navigation {
class MultiSceneInteractiveTutorialController;
}
namespace tresk::store {
class ExtendedPrizeFiller;
}

namespace tresk::club_wars {

inline constexpr char kTeamWarPanel[] = "TeamWarPanel";
inline constexpr char kTeamWarLeaderboardPanel[] = "TeamWarLeaderboardPanel";
inline constexpr char kTeamWarAuthorityPanel[] = "TeamWarAuthority";
inline constexpr char kTeamWarMatchmakingOverlay[] = "TeamWarMatchmakingOverlay";
inline constexpr char kTeamWarEndMatchOverlay[] = "TeamWarEndMatchOverlay";
inline constexpr char kTeamWarEndWarOverlay[] = "TeamWarEndWarOverlay";
inline constexpr char kTeamWarAwarenessPopup[] = "TeamWarAwarenessPopup";
inline constexpr char kTeamWarIntermediatePrizesPopup[] = "TeamWarIntermediatePrizesPopup";
/// The three steps of how the war goes, and its treasure: the panel's info button opens it.
inline constexpr char kTeamWarTristepPopup[] = "TeamWarTristepPopup";
/// What the ladder's restart and paid track grant when bought, and their calls take: a purchase
/// whose call failed is not bought again.
inline constexpr char kTeamWarLadderResetItem[] = "teamWar.ladderReset";
inline constexpr char kTeamWarPaidTrackItem[] = "teamWar.paidTrack";

/// The team war: `ServiceLocator::TeamWarController()`. It loads the war's status, completes it
/// with both clubs' member boards and caches it; it reloads itself at the event's start and end,
/// joins the war table and redeems the war's chest, consolation and ladder. A context that
/// replaces the cached one after an action or a reload is told by `onContextUpdated`.
class TeamWarController : public navigation::CachingPanelContextProvider<TeamWarContext>,
                          public events::IUnifiedSpecialEventController,
                          public store::IChestRedeemable,
                          public IIntermediatePrizeHandler {
 public:
  static constexpr char kSchedulerTag[] = "teamWarEventSchedulerKey";

  void Inject(Container& container) override;
  /// Hears the club's joins and departures, and the pushes that tell of the war's changes.
  void FollowClubs();

  // The configuration and the table.
  Ref<TeamWarConfig> Config() const { return CurrentTeamWarConfig(); }
  /// None when the player's league has no active war table.
  Ref<data::TableConfig> TeamWarTable() const;

  // The live event.
  std::string EventType() const override { return kTeamWarEventType; }
  /// A new event is a new war: the context of the last one is dropped, to be loaded when asked, or
  /// at once while the war's panel is open.
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override;
  bool IsVisibleForUser() override;
  bool HasHomeButton() const override { return true; }
  Promise<Template> LoadButtonPrefab() override;
  bool IsEventReady() const { return static_cast<bool>(CurrentEvent); }
  bool EventIsVisible() const;
  bool EventIsStarting() const;
  bool EventIsActive() const;
  bool EventIsEnded() const;
  /// The server has settled the war while its window is open on this device, as after the clock
  /// was set back into it: the war is over, as the server says, whatever the window says.
  bool EventIsEndedEarly() const;
  /// The server shows no war at all, its showing over by the server's clock, while this device
  /// still has the war's window open or its end shown, as after the clock was set back: the war is
  /// over.
  bool EventIsGone() const;

  // The context.
  /// The cached war, or the server's when a push has told of a change that it does not hold.
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;
  Promise<> ForceReloadContext();
  /// The server's war again, told as a reload is; the cached one stays until it has come, so that
  /// a screen filled meanwhile still finds the war.
  Promise<> RefreshContext();
  void InvalidateContextIfMatchmaking();
  void OnClubJoined();
  void OnClubLeft();
  /// The two clubs' records, the player's first; none outside a running war or on a failure.
  /// A club that the server does not know, such as a bot club, has a record without members.
  Promise<Optional<List<clubs::ClubData>>> GetClubsData(TeamWarStatus status);
  /// A member's score in the war, -1 for one who does not take part; 0 when unknown.
  int64_t GetPlayerScore(const std::string& playerId) const;
  void UpdateLastWonMatches();
  /// The one reload of the event's next change: its start before it starts, its end while it runs.
  void ScheduleEventStateChange();
  /// Caches and announces a status that an action answered. The ladder's answers carry no member
  /// boards: those of the last full load stay, with the player's score.
  void ReplaceStatus(const TeamWarStatus& status);

  // The actions.
  void JoinRoom();
  Promise<bool> SearchWar();
  void RedeemPrize();
  Promise<PrizeList> RedeemChest() override;
  bool Redeemed() const override;
  /// `paid`, when set, shows what was paid for a moment before the popup goes.
  Promise<> RedeemNotification(Handle<store::ExtendedPrizeFiller> paid = {});
  Promise<PrizeList> RedeemIntermediatePrizeFree(int minVictories) override;
  Promise<PrizeList> RedeemIntermediatePrizeIAP(int minVictories) override;
  Promise<> ResetIntermediatePrizes() override;
  Promise<> PurchaseIntermediatePrizeIap() override;
  void TestGetContext();
  void TestSearchWar();

  // What the player has seen.
  bool WarBombInfoSeen() const;
  /// Marks it, whatever the value, without waiting.
  void SetWarBombInfoSeen(bool value);
  std::string LastMatchIdSeen() const;
  void SetLastMatchIdSeen(const std::string& value);
  std::string LastExcludedSeen() const;
  void SetLastExcludedSeen(const std::string& value);
  std::string LastInstanceSeen() const;
  void SetLastInstanceSeen(const std::string& value);
  int LastWonMatches() const;
  void SetLastWonMatches(int value);
  std::string LastMissionsSeenStartDate() const;
  void SetLastMissionsSeenStartDate(const std::string& value);

  Ref<events::UnifiedSpecialEvent> CurrentEvent;
  Template specialEventButtonPrefab;
  /// The final prize's chest; without one `RedeemPrize` opens nothing.
  Template teamWarChestPrefab;
  Handle<navigation::MultiSceneInteractiveTutorialController> interactiveTutorialController;
  navigation::MotraEventPanelContext onContextUpdated;

 protected:
  Promise<Ref<TeamWarContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  /// The server's war, or the newer one cached when a load asked later has come first.
  Task<Ref<TeamWarContext>> Load();
  Task<> Refresh();
  Task<Ref<navigation::IPanelContext>> Fresh();
  /// `fresh` asks the clubs' members of the server, where their levels stand now.
  Task<Optional<List<clubs::ClubData>>> LoadClubs(TeamWarStatus status, bool fresh = false);
  Task<clubs::ClubData> ClubOf(std::string clubId, List<std::string> participants, bool fresh,
                               Optional<clubs::ClubData> cached);
  void ReloadAtSchedule();
  Task<> Reload();
  Task<> Join();
  Task<bool> Search();
  Task<PrizeList> RedeemTheChest();
  Task<> Notify(Handle<store::ExtendedPrizeFiller> paid);
  WarLadder Ladder();
  Task<PrizeList> RedeemRung(int minVictories, bool iap);
  Task<> ResetLadder();
  Task<> BuyPaidTrack();
  Task<> LogContext();
  Task<> LogSearch();
  std::string UserId() const;
  std::string EventId() const;

  Optional<clubs::ClubData> myTeamDataCached_;
  Optional<clubs::ClubData> oppoTeamDataCached_;
  Subscription clubJoined_;
  Subscription clubLeft_;
  WarLoads loads_;
  /// The forced reloads asked so far: only the last one tells the war it read.
  int reloadsAsked_ = 0;
};

}  // namespace tresk::club_wars

TRESK_LOCATED(TeamWarController, club_wars::TeamWarController)
