#pragma once

#include <cstdint>
#include <string>

#include "cloud/records/match_records.h"
#include "competitions/leagues/league_records.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "platform/engine/scene/template.h"
#include "support/badges/notification_source.h"

namespace tresk {
class Text;
class Image;
class Animator;
class Slider;
class ScrollRect;
}  // namespace tresk
namespace tresk::navigation {
class ShowOnce;
}
namespace tresk::monetization {
class GiftBox;
}
namespace tresk::store {
class ExtendedPrizeFiller;
}
namespace tresk::data {
class IExtendedPrize;
}
namespace tresk::match {
class EndGameUI;
struct SettledMatch;
}  // namespace tresk::match

// A challenge laid over a league round: the players of a league race to an amount of one currency,
// and reaching it earns a gift box. The leagues panel shows it as a tab; the server offers none, so
// the tab shows that there is none, and only the end of a match would open its box.
namespace tresk::competitions {

struct RoundTournamentStatus {
  void Fields(Archive& field);

  std::string challengeId;
  /// The player's amount so far.
  int64_t objective = 0;
  LeagueLeaderboard leaderboard;
  bool redeemed = false;
  List<Json> commonPrizes;
};

// The previous backend's records of the rounds.

struct RoundTournament_GetInfo : backend::ServerCallData {
  void Fields(Archive& field);
  std::string challengeId;
};
struct RoundTournament_GetInfoResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  cloud::RoundTournamentInfo info;
};
struct RoundTournament_GetStatus : backend::ServerCallData {
  void Fields(Archive& field) { backend::ServerCallData::Fields(field); }
};
struct RoundTournament_GetStatusResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  RoundTournamentStatus status;
};

struct RoundConfig {
  void Fields(Archive& field);
  DateTime ThisRoundStart() const;
  DateTime LastRoundStart() const;
  TimeSpan RoundDuration() const { return ThisRoundStart() - LastRoundStart(); }
  /// A second before the next start; the earliest date for a start that does not read.
  DateTime ThisRoundEnd() const;
  DateTime LastRoundEnd() const;

  int prizesCount = 0;
  int maxPlayers = 0;
  std::string thisRound;
  std::string lastRound;
};

struct RoundData {
  struct RoundDataId {
    void Fields(Archive& field);
    std::string userId;
    std::string period;
  };
  void Fields(Archive& field);

  RoundDataId _id;
  int64_t round = 0;
  bool redeemed = false;
  TreskLeagueLeaderboardEntry leaderboard;
};

struct CurrentRoundsData {
  void Fields(Archive& field);
  RoundData currentRound;
  RoundData lastRound;
  RoundConfig roundConfig;
};

struct Round_LoadData : backend::ServerCallData {
  void Fields(Archive& field) { backend::ServerCallData::Fields(field); }
};
struct Round_LoadData_Response : backend::ServerCallResponse {
  void Fields(Archive& field);
  CurrentRoundsData RoundData;
};
struct Round_GetLeaderboard : backend::ServerCallData {
  void Fields(Archive& field) { backend::ServerCallData::Fields(field); }
};
struct Round_GetLeaderboard_Response : backend::ServerCallResponse {
  void Fields(Archive& field);
  LeagueLeaderboard leaderboard;
};
struct Round_RedeemPrize_Response : cloud::KorvexDeltaServerResponse {};
struct Round_RedeemPrize : backend::ServerCallData, cloud::IDeltaQuery<Round_RedeemPrize_Response> {
  void Fields(Archive& field) { backend::ServerCallData::Fields(field); }
};
struct RoundDataLoadedEventArgs {
  CurrentRoundsData data;
};

/// The tab's state; its name in lower case is the trigger of the tab's animator.
enum class RoundTournamentState {
  NO_TOURNAMENT = 0,
  NOT_STARTED = 1,
  STARTED = 2,
  PLAYING = 3,
  ENDED = 4,
  LOST = 5,
  PRIZE_AVAILABLE = 6,
  PRIZE_REDEEMED = 7,
  PRIZE_OVERDUE = 8
};
std::string TriggerOf(RoundTournamentState state);
/// The state of a tournament at `now`, for the signed-in player.
RoundTournamentState SetupTournament(const RoundTournamentStatus& status,
                                     const cloud::RoundTournamentInfo& info, DateTime now);

/// The leagues panel's tab of the round tournament.
class RoundTournamentFiller : public Component {
 public:
  static constexpr char lastProgressSeenKeyBase[] = "LastProgressSeen_{0}";
  static constexpr char lastProgressValueKey[] = "LastProgressValue";

  /// On entering the leagues panel, with its context.
  void EnterLeaguePanel(Ref<navigation::IPanelContext> context);
  void TabSelected();
  void ShowRoundTournamentTutorial();

  RoundTournamentState state = RoundTournamentState::NO_TOURNAMENT;
  std::string currentChallengeId;
  Ref<navigation::IPanelContext> currentContext;
  Handle<Animator> stateAnimator;
  Handle<Slider> slider;
  Handle<Text> activeDates;
  Handle<Text> activeDatesInfo;
  Handle<Text> activeDatesBar;
  Node noTournament;
  Node tournament;
  Node giftHolder;
  Handle<monetization::GiftBox> giftBox;
  std::string datesText;
  bool leaderboardFilled = false;
  /// The challenge's rows, one made from `rowTemplate` for each under the scroll's content.
  Handle<ScrollRect> leaderboardScroll;
  Template rowTemplate;
  LeagueLeaderboard currentLeaderboard;
  /// The player's row, from 1; 0 without one.
  int selfPosition = 0;
  float selfHeight = 0;
  /// Shown once: the league's box, the objective's currency and the league's colour.
  Handle<navigation::ShowOnce> roundTournamentTutorial;
  Node tutorialPrizeHolder;
  List<Handle<Image>> tutorialIcons;
  Handle<Text> tutorialTitle;
  Handle<Image> objectiveIcon;

 private:
  void FillLeaderboard(const RoundTournamentStatus& status);
  void Show(RoundTournamentState reached);
  void ShowProgress(const RoundTournamentStatus& status, const cloud::RoundTournamentInfo& info);
  void GreySlider(bool lost);
};

inline constexpr char kRoundTournamentPrizePanel[] = "RoundTournamentPrizePanel";

class LeagueNameText;

/// The prize of a finished round tournament: its dates, its league and, once redeemed, what it
/// paid, in a gift box of the league's looks.
class RoundTournamentPrizeFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnFocus(bool entering);
  /// The box opens by itself.
  void OnClickGift() {}

  Handle<Text> dates;
  Handle<LeagueNameText> title;
  Handle<store::ExtendedPrizeFiller> prizes;
  List<Node> prizeSlots;
  Node giftHolder;
  Handle<monetization::GiftBox> giftBox;
  Handle<Animator> animator;
  bool redeemed = false;

 private:
  bool prizesFilled_ = false;
};

/// The older panel of that prize. It refuses to be entered: no round tournament is served.
class RoundTournamentPrizePanel : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;
  void OnClick();
  void FillPrizes(const List<Ref<data::IExtendedPrize>>& prizes);
  /// The box opens by itself.
  void OpenGift() {}

  Handle<store::ExtendedPrizeFiller> prizeFiller;
  List<Node> prizeSlots;
  bool opening = false;
  bool redeemed = false;

 private:
  Task<> GoBack();
  bool goingBack_ = false;
  bool prizesFilled_ = false;
};

void BuildRoundTournamentPrizePanel(Node popup);

/// The count on the tab's button: one for all, never raised while no tournament is served.
class RoundTournamentNotificationSource : public support::NotificationSourceMono {
 public:
  int GetNotificationCount() override { return count_; }
  void Dismiss() { Dismiss({}); }
  void Dismiss(const std::string& type);
  bool WasSeen(const std::string& type, DateTime startEvent) const;
  void SetSeen(const std::string& type, DateTime startEvent);

  std::string currentType;
  DateTime currentEventStart;

 private:
  int count_ = 0;
};

RoundTournamentFiller& BuildRoundTournamentTab(Node page);

/// At the end of a match whose answer names a round tournament: the gift box of the objective's
/// currency won, once the tournament's tutorial was seen.
void OpenEndGameGiftBox(match::EndGameUI& screen, const match::SettledMatch& match);

}  // namespace tresk::competitions
