#pragma once

#include <map>
#include <string>

#include "clubs/model/team_division_config.h"
#include "competitions/divisions/division_data.h"
#include "competitions/divisions/division_records.h"
#include "events/framework/unified_special_event.h"
#include "navigation/contexts/context_provider.h"
#include "navigation/contexts/updating_context_provider.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::competitions {

inline constexpr char kDivisionEventType[] = "clubDivision";
inline constexpr char kDivisionRoundOver[] = "DivisionRoundOver";
inline constexpr char kTeamDivisionsHint[] = "TeamDivisions";
inline constexpr char kDivisionsTeamLeaderboard[] = "DivisionsTeamLeaderboard";
inline constexpr char kDivisionRoundLeaderboardPopup[] = "DivisionRoundLeaderboardPopup";
inline constexpr char kDivisionChampionsPopup[] = "DivisionChampionsPopup";
inline constexpr char kDivisionUpdatePopup[] = "DivisionUpdatePopup";
inline constexpr char kDivisionEndPopup[] = "DivisionEndPopup";
inline constexpr char kDivisionsHistoryContributionPopup[] = "DivisionsHistoryContributionPopup";
inline constexpr char kDivisionTeamBalloonPanel[] = "DivisionTeamBalloonPanel";

/// The division panel's context.
struct TeamDivisionContext : RefCounted, navigation::IPanelContext {
  Ref<DivisionGraphics> Graphics;
  Ref<DivisionRoundLeaderboard> CurrentRoundLeaderboard;
  Optional<competitions::LastDivisionLeaderboard> LastDivisionLeaderboard;
};

/// The round, window and division of the club players board to show.
struct DivisionTeamLeaderboardContextProviderArgs
    : RefCounted,
      navigation::IEquatablePanelContextProviderArgs<DivisionTeamLeaderboardContextProviderArgs> {
  DivisionTeamLeaderboardContextProviderArgs(std::string roundId, backend::DateRange dateRange,
                                             std::string division)
      : RoundId(std::move(roundId)),
        DateRange(std::move(dateRange)),
        Division(std::move(division)) {}
  bool Equals(const DivisionTeamLeaderboardContextProviderArgs& other) const override {
    return RoundId == other.RoundId;
  }

  std::string RoundId;
  backend::DateRange DateRange;
  std::string Division;
};

/// The one way of the division screens to the server's division data: `Shared<
/// TeamDivisionController>()`. It provides the division panel, shares one request per round for
/// each kind of board, keeps the club's history, reads the round-over notification for the update
/// popup, opens and redeems the round's chest, and answers the home hint. Everything it keeps is
/// dropped at sign-in and sign-out.
class TeamDivisionController
    : public navigation::UpdatingCachingPanelContextProvider<TeamDivisionContext>,
      public events::IUnifiedSpecialEventController {
 public:
  void Inject(Container& container) override;

  std::string FeatureName() const override { return "division"; }
  void InvalidateCachedContext() override;
  /// Drops the current round's boards too, as a refresh.
  void InvalidateCurrentLeaderboards();

  Promise<Ref<DivisionRoundLeaderboard>> GetDivisionRoundLeaderboard(std::string roundId);
  Promise<Ref<DivisionRoundLeaderboard>> GetDivisionChampionsLeaderboard(std::string key);
  Promise<Ref<DivisionTeamLeaderboard>> GetDivisionTeamLeaderboard(
      Ref<DivisionTeamLeaderboardContextProviderArgs> args);
  Promise<List<DivisionHistoryEntry>> GetHistory();
  Promise<Ref<DivisionGraphics>> GetDivisionGraphics();

  void OpenDivisionTeamLeaderboard();
  void OpenChest();
  /// Redeems the last round's chest, and yields its prizes.
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest();
  bool Redeemed() const;
  /// Acknowledges the last round without waiting, and leaves the popup.
  void ClosePopup();
  /// Whether a round-over notification about the player's club is there; it keeps its data.
  bool HaveNotificationData();
  /// The round that the notification told of last.
  const Optional<competitions::LastDivisionLeaderboard>& LastRound() const {
    return savedLastDivisionLeaderboard_;
  }
  Optional<TeamDivision_HintData> GetHomeData() const;
  static Optional<TeamDivision_HintData> GetNotificationData();
  /// Whether the notification tells of the club's place in the round running now, which the club
  /// has therefore joined; one due before that round began tells of an earlier round.
  bool HintOfCurrentRound() const;
  static Ref<clubs::TeamDivisionGenericConfig> DivisionConfig();

  // The live event of type "clubDivision", which has no home button.
  std::string EventType() const override { return kDivisionEventType; }
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override { CurrentEvent = evt; }
  bool IsVisibleForUser() override { return true; }
  bool HasHomeButton() const override { return false; }
  Promise<Template> LoadButtonPrefab() override;

  Ref<events::UnifiedSpecialEvent> CurrentEvent;

 protected:
  Promise<Ref<TeamDivisionContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  template <class T>
  using Sources = std::map<std::string, PromiseResolutionSource<T>>;

  Task<Ref<TeamDivisionContext>> Build();
  Task<> FetchRound(std::string roundId,
                    PromiseResolutionSource<Ref<DivisionRoundLeaderboard>> source, int generation);
  Task<> FetchChampions(std::string key,
                        PromiseResolutionSource<Ref<DivisionRoundLeaderboard>> source,
                        int generation);
  Task<> FetchTeam(Ref<DivisionTeamLeaderboardContextProviderArgs> args,
                   PromiseResolutionSource<Ref<DivisionTeamLeaderboard>> source, int generation);
  Task<> FetchHistory(PromiseResolutionSource<List<DivisionHistoryEntry>> source, int generation);
  Task<> OpenTeamLeaderboard();
  Task<> OpenChestPanel();
  Task<List<Ref<data::IExtendedPrize>>> Redeem();
  Task<> RedeemQuietly(std::string roundId);
  /// Sets whether the told round, in the context and as saved, still has its chest.
  void SetHasReward(const std::string& roundId, bool hasReward);
  /// Whether the round-over notification, as the server last pushed it, still owes the player
  /// this round's chest.
  bool RoundStillOwed(const std::string& roundId) const;

  Sources<Ref<DivisionRoundLeaderboard>> historyRoundLeaderboards_;
  Sources<Ref<DivisionRoundLeaderboard>> championsRoundLeaderboards_;
  Sources<Ref<DivisionTeamLeaderboard>> divisionTeamLeaderboards_;
  Optional<PromiseResolutionSource<List<DivisionHistoryEntry>>> history_;
  Optional<competitions::LastDivisionLeaderboard> savedLastDivisionLeaderboard_;
  /// Counts the invalidations, so that an answer asked for before one is not kept.
  int generation_ = 0;
};

/// The history screen's context.
class DivisionHistoryContextProvider
    : public navigation::UpdatingCachingPanelContextProvider<DivisionHistory> {
 public:
  std::string FeatureName() const override { return "divisionHistory"; }
  void Inject(Container& container) override;

 protected:
  Promise<Ref<DivisionHistory>> DoGetContext(Ref<navigation::NoArgs> args) override;
};

/// The champions popup's context: the champions board of the division that its arguments name.
class DivisionChampionsContextProvider : public navigation::AbstractPanelContextProvider {
 public:
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;
};

/// A round's board by the round id of its arguments.
class DivisionRoundLeaderboardContextProvider : public navigation::AbstractPanelContextProvider {
 public:
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;
};

/// The club players board of the round that its arguments name.
class DivisionTeamLeaderboardContextProvider : public navigation::AbstractPanelContextProvider {
 public:
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;
};

}  // namespace tresk::competitions
