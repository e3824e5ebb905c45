#pragma once

#include "cloud/records/match_records.h"
#include "data/tables/table_config.h"
#include "data/user/user_parts.h"
#include "foundation/async/promise.h"
#include "foundation/events/event_args.h"
#include "navigation/back_button/back_button_manager.h"
#include "platform/base/static.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/text/text.h"
#include "rules/igame.h"

namespace tresk {
class IPromiseTimer;
}

namespace tresk::cloud {
class IUserManager;
}

namespace tresk::rules {
class Game;
class MatchState;
}  // namespace tresk::rules

namespace tresk::match {

class CaptureRecorder;
class EndGameOtherCurrenciesFiller;
class EndGameSheet;
class ICurrentRoom;
class TreskCardsManagerMono;
struct SettledMatch;

struct UnlockActionEventArgs {
  Ref<data::TableConfig> tableConfig;
  int oldValue = 0;
  int newValue = 0;
};

/// What a match has done for the unlocks of `tables`: each count that `changes`, on the first table
/// that it opens, while it has not gone past that table's threshold.
List<UnlockActionEventArgs> UnlockProgress(const List<Ref<data::TableConfig>>& tables,
                                           const List<data::UnlockActionValue>& changes,
                                           const data::TreskUser& oldUser);

/// The screen after each hand. After the last it first has the server settle the match, and then
/// shows what that paid. The first choice that the player makes on it stands.
class EndGameUI : public Component {
 public:
  struct Reward {
    Node piece;
    Handle<Text> label;
  };
  /// How a scripted tutorial that its turn limit ends comes out.
  struct TutorialEndGameConfig {
    int tutorialId = 0;
    rules::MatchResult result = rules::MatchResult::Won0;
  };

  /// While it is set, no end of a hand is taken up.
  static const Static<bool> EndMatchInProgress;

  /// Leaves the match, also one that is still being played; the first match's sheet leaves
  /// through the welcome gift while the first run waits for it.
  void BackButton();
  /// The leave that the player chose from a menu over the sheet: it leaves also after the sheet's
  /// countdown has asked for the next hand or a rematch meanwhile.
  void LeaveMatch();
  void ContinueButton();
  void RematchButton();
  /// Gives up waiting for the other players to agree, and leaves.
  void CancelRematch();
  /// Completes the first run, pays the skip and leaves.
  void SkipTutorialAndBack();
  /// The 2023 tutorial's welcome gift.
  void ContinueButtonTutorial2023();

  /// These choose for a player who does not.
  Routine WaitAndBack();
  Routine WaitAndContinue(rules::TreskEndGame endGame);

  void MatchHasEnded(const rules::TreskEndGame& endGame, bool isFtue);
  bool EndGameChoiceMade() const { return choiceMade_; }
  /// The last hand is over: the match has its result, settled or still on its way.
  bool IsFinished() const { return matchResult && *matchResult != rules::MatchResult::Unfinished; }
  /// Something that the screen shows for a moment after the match, such as the points that it
  /// earned: the full-screen ad of a player who leaves waits for it, for at most `kLongestHold`.
  void HoldTheAdFor(Promise<> shown);
  static constexpr double kLongestHold = 6;
  /// Settles once what the screen holds the ad for has been shown, or after `kLongestHold`, so a
  /// card that would stand over it can wait its turn.
  Promise<> HeldShown() const;

  void Inject(Container& container) override;
  void Start() override;
  void OnDisable() override;

  Handle<TreskCardsManagerMono> cardsManager;
  Handle<CaptureRecorder> captureRecorder;
  List<TutorialEndGameConfig> tutorialConfigs;

  /// Has the bool "Visible". Below it shows either `loading` or `content`.
  Handle<Animator> animator;
  Node loading;
  Handle<Text> loadingText;
  Node content;
  Handle<EndGameSheet> sheet;
  Handle<EndGameOtherCurrenciesFiller> otherCurrencies;
  Node rewards;
  Reward betReward;
  Reward feeReward;
  Node notRecorded;
  Node continueButton;
  Node rematchButton;
  Node leaveButton;
  Node cancelRematchButton;
  Node spinner;
  Handle<Text> continueLabel;
  Handle<Text> rematchLabel;
  /// Covers the table's strip once the match is settled: the player's badge lies on it while the
  /// gains fly.

  /// The sheet has come up, after any hand.
  Event<const rules::TreskEndGame&> onEndMatchShown;
  /// A settled match has begun to show what it paid.
  Event<const rules::TreskEndGame&> onEndMatchComplete;
  Event<const UnlockActionEventArgs&> UnlockActionChanged;

 private:
  /// While the rematch's start is on its way to the server, which nothing calls back: its table
  /// opens wherever the player stands, so the sheet and the menu let nobody leave meanwhile.
  static bool RematchOnItsWay();
  struct Settlement;

  // The sheet and the choices: end_game_ui.cpp.
  void OnGameStateChangeConsumed(const rules::GameStateChangedEventArgs& args);
  void OnTurnTimerChanged(const ValueChangedEventArgs<int>& seconds);
  void OnPlayersChanged();
  /// The others who could still play again: those at the table, and those cut off for a moment.
  int RivalsStillThere() const;
  void ShowSheet(const rules::TreskEndGame& endGame);
  void ShowSheetAgain(const rules::TreskEndGame& endGame);
  void ShowSettledSheetAgain(const rules::TreskEndGame& endGame);
  void FillOtherCurrencies(const rules::TreskEndGame& endGame) const;
  void OfferChoices(const rules::TreskEndGame& endGame);
  void SetCountdown(Optional<int> seconds) const;
  void MakeChoice();
  /// Online, the next hand comes only when every player's device has asked for it: one that cannot
  /// come (the connection is lost, or the others' answers never arrive) gives the Leave back.
  Routine OfferTheLeaveWhileTheNextHandDoesNotCome();
  void OfferTheLeaveBesideTheWait();
  Routine EndTheRematchsWaitOnceTheMatchIsLost();
  bool ConnectionLost() const;
  /// The count to choose comes from the server: cut off from it, the sheet counts on by itself, so
  /// that the count still reaches its end and chooses for a player who does not.
  Routine CountOnWhileCutOff();
  /// After the others' countdown, what their requests for the next hand have to reach the player.
  static constexpr double kNextHandLeeway = 10;
  /// Except at a tutorial table, a full-screen ad may come first.
  Task<> LeaveAfterTheAd(bool forfeits);
  Task<> ShowTheRematchsAdOnceAsked(Promise<> asked);
  void OfferTheLeaveAgain(const ErrorPtr& error);
  bool IsMode(data::PlayMode mode) const;
  /// A scripted tutorial's table: it ends at the tutorial's turn.
  bool IsScriptedTutorial() const;
  bool OffersWelcomeGift() const;
  Routine EndTutorialAtItsTurn();
  /// The tutorial table's step for analytics.
  void ReportTutorialStep(const std::string& step) const;

  // The server's part: end_game_settlement.cpp.
  Promise<> SettleMatch(rules::TreskEndGame endGame, bool isFtue);
  Promise<cloud::KorvexEndMatchResult> ExecuteEndMatch(Ref<Settlement> settlement);
  Routine WaitAndShowLoadingText();
  void EndMatchContinuation(const Settlement& settlement);
  void ShowWithoutRewards(const rules::TreskEndGame& endGame);
  void StartAdditionalAnimations(Settlement& settlement);
  SettledMatch AsSettled(const Settlement& settlement) const;
  void ReportEnd(const Settlement& settlement) const;
  void SetRewards(const data::Currency& bet, const data::Currency& fee) const;
  /// What the sheet of a settled match showed, which its table, built again on that sheet, shows
  /// again with nothing settled or paid a second time.
  struct SettledSheet {
    Ref<rules::MatchState> match;
    data::Currency bet;
    data::Currency fee;
    bool notRecorded = false;
    DateTime autoRematchFrom;
  };
  static const Static<Optional<SettledSheet>> settledSheet;
  void AnnounceUnlockProgress(const data::TreskUser& oldUser);

  Handle<ICurrentRoom> room;
  Handle<rules::Game> game;
  Handle<cloud::IUserManager> userLoader;
  Handle<IPromiseTimer> pt;

  Optional<rules::MatchResult> matchResult;
  int playerTeam = 0;
  bool won = false;
  bool gameEnded = false;
  bool askedLeave = false;
  bool choiceMade_ = false;
  bool settlementFailed_ = false;
  /// The match's end has been sent: its answer, not the leave, settles the refund.
  bool endSent_ = false;
  /// The lowest count shown after the match: each player's end starts a count of its own, a little
  /// apart from the others, and the first to run out is the one that decides.
  Optional<int> rematchSeconds_;
  int rivalsAtEnd_ = 0;
  bool rivalsLeft_ = false;
  bool askedRematch_ = false;
  /// The seconds left to choose, last shown.
  Optional<int> secondsLeft_;
  double secondsLeftAt_ = 0;
  /// The Leave is offered again while the next hand that the player asked for is awaited.
  bool leaveOfferedAgain_ = false;
  /// The way back to the match after a lost connection found it gone from the server.
  bool matchLost_ = false;
  DateTime EMRequestStartingTime;
  RoutineHandle loadingTextPromise;
  List<Promise<>> adHolds_;
  /// The confetti of a win, which fall over the whole game, go with the sheet that threw them.
  bool threwConfetti_ = false;
};

/// Makes the back key leave the match while the sheet shows.
class EndGameBackButton : public navigation::BaseBackButtonListener {
 public:
  void OnBackAction() override { endGameUI->BackButton(); }

  Handle<EndGameUI> endGameUI;
};

}  // namespace tresk::match
