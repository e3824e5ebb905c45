#pragma once

#include <string>

#include "competitions/leagues/league_contexts.h"
#include "events/framework/unified_special_event.h"
#include "foundation/services/located.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/panels/multi_panel.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"

namespace tresk::competitions {

inline constexpr char kLeaguesMultiPanel[] = "LeaguesMultiPanel";
inline constexpr char kLeaguesPanel[] = "LeaguesPanel";
inline constexpr char kLeaguesInfoPanel[] = "LeaguesInfoPanel";
inline constexpr char kBoosterPopup[] = "Booster Popup";
inline constexpr char kLeagueChampionsPopup[] = "League Champions Popup";
inline constexpr char kLeagueEventType[] = "league";
inline constexpr char kNewLeagueRounds[] = "NewLeagueRounds";

/// The player's current round: `ServiceLocator::LeaguesPanelController()`. It provides the
/// leagues panel with the group and chooses its page (the group once the player has points, else
/// the rules), and answers what the home button, the conditions and the boosters ask of the round.
/// The group is kept until `InvalidateCachedContext`, and dropped at sign-in and sign-out.
class LeaguesPanelController
    : public navigation::CachingPanelContextProvider<navigation::MultiPanelContext>,
      public events::IUnifiedSpecialEventController {
 public:
  static constexpr float kLoadSeconds = 4;
  /// How long home shows the place of a kept group before it asks for the group again.
  static constexpr int kKeepPlaceSeconds = 300;

  void Inject(Container& container) override;

  /// The cached group at once, else the server's, which is then kept.
  Promise<Ref<LeaguesPanelContext>> LoadLeaderboard();
  void InvalidateCachedContext() override;

  int CurrentLeague() const;
  Optional<LeagueRoundInfo> RoundInfo() const;
  void OpenChampionsPopup(int league);
  void OnBoosterClicked(std::string shortCode);
  void PurchaseBooster(std::string shortCode);
  void OpenPanelWithContext(std::string panelName);
  /// The player's row of the kept group, else the quick notification's hint; neither once the
  /// round it belongs to is over.
  Optional<League_HintData> GetHomeData() const;
  Optional<League_HintData> GetNotificationData() const;
  /// When the figure that home shows is to be asked again: its round's end, and for a kept group's
  /// place, sooner, once the place is old.
  Optional<DateTime> HomeDataEnd() const;
  /// Asks for the group again when the figure that home would show belongs to a round that is
  /// over, or is a kept group's place that is old; fulfilled once it is in, and at once when there
  /// is nothing to ask.
  Promise<> FreshHomeData();
  /// After a notification of the league: fetches the group again, then has the next home entry
  /// ask for the last round's result.
  void RefreshAfterNotification();

  // The live event of type "league".
  std::string EventType() const override { return kLeagueEventType; }
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override { CurrentEvent = evt; }
  bool IsVisibleForUser() override { return true; }
  bool HasHomeButton() const override { return false; }
  Promise<Template> LoadButtonPrefab() override;

  Ref<LeaguesPanelContext> cachedLeguesPanelContext;
  Ref<events::UnifiedSpecialEvent> CurrentEvent;
  Event<const Ref<navigation::IPanelContext>&> OnContextUpdated;

 protected:
  Promise<Ref<navigation::MultiPanelContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Task<Ref<LeaguesPanelContext>> Load();
  Task<> Purchase(std::string shortCode);
  Task<> Refresh();
  /// The player's row of the group kept for the round in force, when the player is in it.
  Optional<TreskLeagueLeaderboardEntry> OwnRow() const;
  Task<> AskAgainIfOver();
  /// Whether the kept group is of a round that has ended.
  bool KeptRoundOver(DateTime now) const;
  /// Whether the kept group came `kKeepPlaceSeconds` or more ago, or after `now`.
  bool KeptPlaceOld(DateTime now) const;
  /// Whether the hint is of a round that has ended or given way to the one the calendar holds.
  bool HintRoundOver(DateTime now) const;

  int generation_ = 0;
  /// When the kept group came.
  DateTime cachedAt_;
  /// The booster that the boosters' popup offers, since it was last opened.
  std::string offeredBooster_;
  /// The league whose champions the champions' popup shows, since it was last opened.
  int championsLeague_ = -1;
};

}  // namespace tresk::competitions

TRESK_LOCATED(LeaguesPanelController, competitions::LeaguesPanelController)
