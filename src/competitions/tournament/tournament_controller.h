#pragma once

#include <string>

#include "competitions/tournament/tournament_records.h"
#include "events/framework/unified_special_event.h"
#include "events/seasonality/seasonality.h"
#include "foundation/services/located.h"
#include "match/join/join_operation_args.h"
#include "platform/base/event.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::match {
class JoinOperation;
}

namespace tresk::competitions {

inline constexpr char kTournamentEventType[] = "tournament";
inline constexpr char kTournamentPanel[] = "TournamentPanel";
inline constexpr char kTournamentIntroPopup[] = "TournamentAuthority";
inline constexpr char kTournamentFreeMatchPopup[] = "TournamentFreeMatchPopup";
inline constexpr char kTournamentTutorialPopup[] = "TournamentTutorialPopup";
inline constexpr char kTournamentLostLastPopup[] = "TournamentLostLastPopup";
inline constexpr char kTournamentRedeemPopup[] = "TournamentRedeemPopup";
inline constexpr char kTournamentAboutToEndPopup[] = "TournamentAboutToEndPopup";
inline constexpr char kTournamentRedeemIapPrizesPopup[] = "TournamentRedeemIapPrizesPopup";
inline constexpr char kTournamentResetPrizePopup[] = "TournamentResetPrizePopup";

/// The tournament: `ServiceLocator::TournamentController()`. It provides the tournament screens'
/// context from the server's status with its cup, takes the events "tournament", and carries out
/// every action of a run; the screens hear the results through its events. A continue or a
/// restart changes the cached status in place, so that the screens see it without a new fetch.
class TournamentController
    : public events::SeasonalityCachingPanelContextProvider<TournamentContext>,
      public events::IUnifiedSpecialEventController,
      public store::IChestRedeemable {
 public:
  /// The items that the purchases of a continue and of a prize reset give, which the calls take.
  static constexpr char kContinueItem[] = "tournament.continue";
  static constexpr char kResetItem[] = "tournament.prizesReset";

  void Inject(Container& container) override;

  // The live event.
  std::string EventType() const override { return kTournamentEventType; }
  std::string SeasonalityEventName() const override { return kTournamentEventType; }
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override;
  bool IsEventReady() const { return static_cast<bool>(CurrentEvent); }
  bool IsVisibleForUser() override;
  bool HasHomeButton() const override { return true; }
  Promise<Template> LoadButtonPrefab() override;
  std::string EventId() const { return CurrentEvent ? CurrentEvent->eventId : std::string(); }

  // The context.
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;
  /// Drops the cached context, fetches it again and announces it.
  void RefreshContext();
  /// The table of the next match, or none.
  Ref<data::TableConfig> TournamentTable() const;
  /// Whether the table is one of the tournament's.
  bool IsTournamentTable(const std::string& tableId) const;
  static Ref<data::KorvexTournamentConfig> Config() { return TournamentStatus::Config(); }

  // The actions.
  Promise<> StartMatchMaking(bool allowOfflineFallback);
  /// Whether the tournament's own search runs, from its start until its match is handed over or
  /// it ends without one.
  bool Searching() const { return searching; }
  /// Calls off the join under way; whether there was one. Once the search is over, the start of
  /// its match is on its way to the server and goes on.
  bool AbortMatchMaking();
  void ApproveStartMatchmaking() { OnStartMatchmakingApproved.RaiseGuarded(); }
  void OnOperationDone(Ref<match::JoinOperation> op, match::JoinOperationArgs args);
  /// Opens the table of the match found, after any navigation that runs.
  static Promise<> OpenTable(const match::JoinOperationArgs& args);
  static std::string GetOpponentId(const match::JoinOperation& op, const std::string& userId);
  Promise<> ContinueTournament(bool isPaid);
  Promise<> RestartTournament();
  Promise<TournamentPrizes> RedeemIntermediatePrizeFree(int minVictories);
  Promise<TournamentPrizes> RedeemIntermediatePrizeIAP(int minVictories);
  Promise<> PurchaseIntermediatePrizeIap();
  Promise<> ResetIntemerdiatePrizesTournament();
  /// Opens the chest panel on the final chest.
  void RedeemPrize();
  /// True when the player holds as much of that currency; else offers more and answers false.
  bool CheckCurrency(const data::SerializationCurrency& c) const;

  // The chest panel.
  Promise<TournamentPrizes> RedeemChest() override;
  bool Redeemed() const override;

  Ref<events::UnifiedSpecialEvent> CurrentEvent;
  Template tournamentHomeButtonPrefab;
  Template chestPrefab;

  Event<const Ref<navigation::IPanelContext>&> OnContextDataChange;
  /// True after a restart, false after a continue.
  Event<bool> OnTournamentReset;
  Event<Ref<match::JoinOperation>, match::JoinOperationArgs> OnTournamentMatchFound;
  Event<> OnTournamentMatchNotFound;
  /// The tournament's own search has ended, with the error that ended it or none: raised after
  /// `Searching()` turned false, to every screen that shows it, also to one drawn anew meanwhile.
  Event<ErrorPtr> OnSearchEnded;
  Event<> OnStartMatchmakingApproved;
  Event<> OnIntermediatePrizeRedeem;

 protected:
  Promise<Ref<TournamentContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Task<Ref<TournamentContext>> FetchStatus();
  Task<> Refresh();
  /// The same, its failure left to the screen's own reload.
  Task<> RefreshQuietly();
  Task<> Matchmaking(bool allowOfflineFallback);
  bool searching = false;
  Task<> Continue(bool isPaid);
  Task<> Restart();
  Task<TournamentPrizes> RedeemIntermediate(int minVictories, bool paid);
  Task<> BuyPass();
  Task<> ResetPrizes();
  Task<TournamentPrizes> RedeemFinal();
  /// Takes over a newer status into the cached one.
  bool TakeOver(const Json& status);
};

}  // namespace tresk::competitions

TRESK_LOCATED(TournamentController, competitions::TournamentController)
