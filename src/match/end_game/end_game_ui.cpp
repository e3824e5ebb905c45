#include "match/end_game/end_game_ui.h"
#include "match/join/game_session_provider.h"
#include "match/match_ads.h"
#include "match/match_extension.h"
#include "match/tutorial/table_tutorial.h"

#include "analytics/analytics_manager.h"
#include "analytics/match/match_log.h"
#include "app/splash/splash_controller.h"
#include "cloud/i_user_manager.h"
#include "cloud/refunds/user_table_refund_manager.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/end_game/end_game_sheet.h"
#include "match/join/join_room_controller.h"
#include "match/rooms/i_current_room.h"
#include "match/scene/game_settings_controller.h"
#include "match/scene/game_ui.h"
#include "match/session/connection_status.h"
#include "match/session/realtime_match.h"
#include "match/tutorial/tutorial_table_game_object.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/random.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "rules/game.h"
#include "rules/score/score_calculator.h"
#include "ui/effects/particles_controller.h"
#include "ui/kit/labels.h"

namespace tresk::match {

using data::PlayMode;

const Static<bool> EndGameUI::EndMatchInProgress;
const Static<Optional<EndGameUI::SettledSheet>> EndGameUI::settledSheet;

void EndGameUI::Inject(Container& container) { container.Fill(room, userLoader, pt, game); }

void EndGameUI::Start() {
  cardsManager->GameStateChangeConsume.Subscribe(this, &EndGameUI::OnGameStateChangeConsumed);
  room->TurnTimerChanged.Subscribe(this, &EndGameUI::OnTurnTimerChanged);
  room->PlayersChanged.Subscribe(this, [this](const ICurrentRoom::Users&) { OnPlayersChanged(); });
  if (IsScriptedTutorial()) StartRoutine(EndTutorialAtItsTurn());
  const auto realtime = IsMode(PlayMode::Multiplayer) ? ExistingRealtimeMatch() : nullptr;
  if (realtime) {
    realtime->Reconnected.Subscribe(this, [this](bool rejoined) { matchLost_ |= !rejoined; });
  }
}

void EndGameUI::OnDisable() {
  if (!std::exchange(threwConfetti_, false)) return;
  if (const auto particles = ServiceLocator::ParticlesController()) particles->StopConfetti();
}

bool EndGameUI::IsScriptedTutorial() const {
  return IsMode(PlayMode::Tutorial) && room->Table()->IsTutorialTable();
}

Routine EndGameUI::EndTutorialAtItsTurn() {
  const auto tutorial = TableTutorial();
  const auto config = tutorial ? tutorial->GetCurrentConfig() : Optional<TutorialConfig>();
  if (!config) co_return;
  while (game->MatchState->currentTurn < config->turnsToEnd) co_await NextFrame();
  if (gameEnded || *EndMatchInProgress) co_return;
  const auto end = tutorialConfigs.Find(
      [&](const TutorialEndGameConfig& entry) { return entry.tutorialId == config->id; });
  rules::TreskEndGame endGame;
  endGame.Result = end ? end->result : rules::MatchResult::Won0;
  endGame.score = rules::ScoreCalculator::GetScoreCalculator().CalculateGameScore(game->GameState);
  endGame.PreviousScores = {endGame.score};
  // Built again on its end screen, the tutorial shows that screen again, its end told once.
  if (const auto& kept = *settledSheet; kept && kept->match == game->MatchState) {
    co_return ShowSheetAgain(endGame);
  }
  MatchHasEnded(endGame, true);
}

void EndGameUI::ReportTutorialStep(const std::string& step) const {
  const auto object = ContainerOf(GetNode()).TryResolve<BaseTableGameObject>();
  if (const auto tutorial = object.As<TutorialTableGameObject>()) tutorial->TutorialStep(step);
}

void EndGameUI::OnGameStateChangeConsumed(const rules::GameStateChangedEventArgs& args) {
  const auto* endGame = args.GameStateChange.As<rules::TreskEndGame>();
  if (!endGame) return;
  // A hand whose table is built again after its end shows its sheet again, counted once already.
  if (cardsManager->ShowingAtOnce()) return ShowSheetAgain(*endGame);
  MatchHasEnded(*endGame, false);
}

void EndGameUI::ShowSheetAgain(const rules::TreskEndGame& endGame) {
  if (*EndMatchInProgress || askedLeave) return;
  *EndMatchInProgress = true;
  matchResult = endGame.Result;
  playerTeam = rules::TeamOf(room->GetExternalPlayerIndex(0));
  won = static_cast<int>(endGame.Result) == playerTeam;
  if (IsFinished()) return ShowSettledSheetAgain(endGame);
  ShowSheet(endGame);
  OfferChoices(endGame);
}

void EndGameUI::ShowSettledSheetAgain(const rules::TreskEndGame& endGame) {
  const Optional<SettledSheet>& kept = *settledSheet;
  // The table was left before the server's answer came: asked again, it answers the same, and the
  // device counts the match once.
  if (!kept || kept->match != game->MatchState) return SettleMatch(endGame, false).Forget();
  *EndMatchInProgress = false;
  *GameUI::spAutoRematchEnabledTime = kept->autoRematchFrom;
  if (kept->notRecorded) {
    settlementFailed_ = true;
    notRecorded.SetActive(true);
    return ShowSheet(endGame);
  }
  SetRewards(kept->bet, kept->fee);
  FillOtherCurrencies(endGame);
  ShowSheet(endGame);
  // The table built again had registered the match for a refund once more.
  ServiceLocator::UserTableRefundManager()->EndMatch();
  OfferChoices(endGame);
}

void EndGameUI::MatchHasEnded(const rules::TreskEndGame& endGame, bool isFtue) {
  if (*EndMatchInProgress || askedLeave) return;
  *EndMatchInProgress = true;
  // A player's card opened from a seat makes way for the sheet.
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsOpen("NewUserProfilePopup")) navigator->BackFrom("NewUserProfilePopup");
  ServiceLocator::Analytics()->analyticsV3Match->SendAnalytics(
      room->Table()->maxPlayers == rules::kMaxSeats, true);
  matchResult = endGame.Result;
  playerTeam = rules::TeamOf(room->GetExternalPlayerIndex(0));
  won = static_cast<int>(endGame.Result) == playerTeam;

  if (IsFinished()) return SettleMatch(endGame, isFtue).Forget();
  ShowSheet(endGame);
  OfferChoices(endGame);
}

void EndGameUI::ShowSheet(const rules::TreskEndGame& endGame) {
  // The sheet comes over a menu that is still open: the menu's buttons would lie under the sheet's,
  // and a tap meant for the menu would take the sheet's Continue. The sheet has its own Leave, and
  // the menu opens again over it.
  const auto navigator = ServiceLocator::Navigator();
  if (!askedLeave && navigator->IsOpenOrOpening(kGameSettingsPanel)) {
    navigator->BackFrom(kGameSettingsPanel).Forget();
  }
  sheet->Fill(endGame, *room, playerTeam);
  loadingTextPromise.Stop();
  loading.SetActive(false);
  content.SetActive(true);
  animator->SetBool("Visible", true);
  onEndMatchShown.RaiseGuarded(endGame);
}

void EndGameUI::OfferChoices(const rules::TreskEndGame& endGame) {
  gameEnded = true;
  // A result that lands after a choice, as a leave waiting for its full-screen ad, offers nothing
  // beside the choice's spinner: the sheet would take no second choice.
  const bool goesOn = !IsFinished() || IsMode(PlayMode::Tutorial);
  continueButton.SetActive(goesOn && !choiceMade_);
  rematchButton.SetActive(!goesOn && !choiceMade_ && room->Table()->canRematch &&
                          room->CanAskRematch());
  rivalsAtEnd_ = RivalsStillThere();
  SetCountdown({});
  room->OnGameEnded(endGame);
  if (IsMode(PlayMode::Multiplayer) && IsActiveAndEnabled()) StartRoutine(CountOnWhileCutOff());
}

Routine EndGameUI::CountOnWhileCutOff() {
  while (!choiceMade_) {
    co_await Delay(1);
    if (choiceMade_ || !secondsLeft_ || *secondsLeft_ <= 0 || !ConnectionLost()) continue;
    if (Clock::Time() - secondsLeftAt_ < 1) continue;
    OnTurnTimerChanged({*secondsLeft_, *secondsLeft_ - 1});
  }
}

void EndGameUI::OnTurnTimerChanged(const ValueChangedEventArgs<int>& seconds) {
  // A rival who goes from the background, where the full-screen ad of his Leave sent him, was
  // played by a bot already: his going changes no seat's status, so no change of the players
  // tells of it, and each second of the time to ask looks again.
  OnPlayersChanged();
  if (!gameEnded || choiceMade_) return;
  const int left = std::max(seconds.NewValue, 0);
  secondsLeft_ = left;
  secondsLeftAt_ = Clock::Time();
  const bool online = IsMode(PlayMode::Multiplayer);
  if (online && IsFinished()) {
    if (rematchSeconds_ && left >= *rematchSeconds_) return;
    rematchSeconds_ = left;
  }
  // At any other table there is no time limit to speak of.
  if (online) SetCountdown(left);
  if (left > 0) return;
  if (!IsFinished()) {
    ContinueButton();
    // The count asked for the next hand for a player who chose nothing, and who may be tapping the
    // Leave as it ends: the Leave stays beside the wait for that hand.
    if (online && choiceMade_ && !askedLeave) OfferTheLeaveBesideTheWait();
    return;
  }
  if (IsMode(PlayMode::SinglePlayer) && room->Table()->canRematch) return RematchButton();
  if (!online) return;
  // The time to ask ran out without a choice: a new match costs a new stake, which only a tap
  // pays, so the player goes back to the tables.
  BackButton();
}

void EndGameUI::OnPlayersChanged() {
  if (!gameEnded || !IsFinished() || askedLeave || rivalsLeft_) return;
  const bool waits = askedRematch_ && cancelRematchButton.ActiveSelf();
  if (choiceMade_ ? !waits : !rematchButton.ActiveSelf()) return;
  if (rivalsAtEnd_ == 0 || RivalsStillThere() > 0) return;
  // A rematch under way makes a new match, which its players leave this one for.
  const auto jrc = ServiceLocator::JoinRoomController();
  if (waits && jrc && jrc->CurrentJoinOperation()) return;

  // Nobody is left to play again with: told as a refusal only to one who asked.
  rivalsLeft_ = true;
  if (waits) {
    ShowRematchDenied();
    return CancelRematch();
  }
  rematchButton.SetActive(false);
}

int EndGameUI::RivalsStillThere() const {
  if (!IsMode(PlayMode::Multiplayer)) return 0;
  const auto sessions = SessionsOf(GetNode());
  const auto session = sessions ? sessions->GameSession() : nullptr;
  if (!session) return 0;
  const auto me = userLoader->CurrentUser();
  const auto players = session->ConnectedPlayersHandler();
  // One whose connection dropped, as a moment's cut does, may be back within the time to ask.
  return players->MatchOrder().Count([&](const auto& player) {
    return (player->Connected() || players->CutOff(player)) &&
           (!me || player->PlayerId != me->UserId);
  });
}

void EndGameUI::SetCountdown(Optional<int> seconds) const {
  const std::string left = seconds && *seconds > 0 ? " " + Format("({0})", *seconds) : "";
  continueLabel->SetText(Localization::Text("EndGame_Continue") + left);
  rematchLabel->SetText(Localization::Text("EndGame_Rematch") + left);
}

void EndGameUI::MakeChoice() {
  choiceMade_ = true;
  for (const Node& button : {continueButton, rematchButton, leaveButton}) button.SetActive(false);
  spinner.SetActive(true);
}

void EndGameUI::BackButton() {
  // The welcome gift ends the first run: leaving the first match's sheet leads through it too,
  // or home would offer a match that could never end the first run.
  if (OffersWelcomeGift()) return ContinueButtonTutorial2023();
  spinner.SetActive(true);
  if (choiceMade_ && !std::exchange(leaveOfferedAgain_, false)) return;
  askedLeave = true;
  MakeChoice();

  if (IsFinished() && IsMode(PlayMode::Tutorial)) {
    ReportTutorialStep("home");
    *app::SplashController::TutorialStep = "-";
    if (const auto tutorial = TableTutorial()) tutorial->MarkFinished();
  }
  if (!IsFinished()) {
    ServiceLocator::Analytics()->SendEvent_GameplayLeavematch(ServiceLocator::JoinRoomController(),
                                                              game, room, SessionsOf(GetNode()));
    if (IsMode(PlayMode::Tutorial)) ReportTutorialStep("left");
  }
  const bool forfeits = !IsFinished() && IsMode(PlayMode::Multiplayer);
  if (forfeits && userLoader->MatchesRow() > 0) {
    userLoader->ResetMatchesRow();
  } else if (forfeits) {
    userLoader->UpdateMatchesRow(-1);
  }
  room->LeaveAsked();
  LeaveAfterTheAd(forfeits).Forget();
}

bool EndGameUI::RematchOnItsWay() {
  const auto joins = ServiceLocator::JoinRoomController();
  return joins && joins->StartOnItsWay();
}

void EndGameUI::LeaveMatch() {
  // A rematch whose start is on its way opens its table whatever the player does: the menu's Leave
  // waits under its spinner for that table, as the sheet's own buttons do, rather than go to the
  // tables over which the rematch's table would then open.
  if (RematchOnItsWay()) return;
  if (!askedLeave) choiceMade_ = false;
  BackButton();
}

void EndGameUI::HoldTheAdFor(Promise<> shown) { adHolds_.Add(std::move(shown)); }

Promise<> EndGameUI::HeldShown() const {
  return Promise<>::All(adHolds_).Timeout(Promise<>(Delay(kLongestHold)));
}

Task<> EndGameUI::LeaveAfterTheAd(bool forfeits) {
  const auto ads = MatchAds();
  // The leave shows its own spinner, the menu's or the sheet's: nothing else is tapped, the menu's
  // close neither, until the ad has gone and the table is asked to let the player go.
  const LoadingCover cover(0, LoadingCover::Shows::Nothing);
  if (ads && !IsMode(PlayMode::Tutorial)) {
    const Promise<> holds = Promise<>::All(std::exchange(adHolds_, {}));
    static_cast<void>(co_await Settled(holds.Timeout(Promise<>(Delay(kLongestHold)))));
    co_await ads->ShowInterstitial(InterstitialWhen::LeftMatch);
  }
  // A result that never reached the server is just what the refund is for; one on its way settles
  // the refund with its answer.
  if (!settlementFailed_ && !endSent_) ServiceLocator::UserTableRefundManager()->EndMatch();
  room->LeaveGame()
      .Catch(this, [this](const ErrorPtr& error) { OfferTheLeaveAgain(error); })
      .Forget();
  // A rematch that the room has begun to join goes too, or its table would open later by itself.
  const auto jrc = ServiceLocator::JoinRoomController();
  if (IsFinished() && jrc && jrc->CurrentJoinOperation()) jrc->AbortCurrent();
  if (forfeits) ServiceLocator::Log()->Debug("[EndGameUI] User Left Match");
}

// A leave that did not take the player off the table, its way there failing, is no choice made:
// the table would take no other, and the player could never leave it. The Leave is offered again,
// and nothing else that the sheet had offered.
void EndGameUI::OfferTheLeaveAgain(const ErrorPtr& error) {
  ServiceLocator::Log()->Warning(
      "[EndGameUI] The table was not left, its Leave is offered again: {0}", error.Message());
  askedLeave = false;
  if (gameEnded) {
    leaveOfferedAgain_ = true;
  } else {
    choiceMade_ = false;
  }
  spinner.SetActive(false);
  leaveButton.SetActive(true);
  // The menu that the Leave was taken from goes with its spinner, and opens again as new.
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsOpenOrOpening(kGameSettingsPanel)) {
    navigator->BackFrom(kGameSettingsPanel).Forget();
  }
}

void EndGameUI::ContinueButton() {
  *EndMatchInProgress = false;
  if (IsMode(PlayMode::Tutorial) && room->Table()->IsTutorialFtue2023Table() && IsFinished()) {
    return ContinueButtonTutorial2023();
  }
  if (IsMode(PlayMode::Tutorial)) {
    const auto tutorial = TableTutorial();
    if (tutorial && tutorial->CurrentTutorial() < 1) return tutorial->StartNextTutorial();
    return BackButton();
  }
  if (choiceMade_) return;
  MakeChoice();
  room->AskContinueMatch();
  if (IsMode(PlayMode::Multiplayer) && IsActiveAndEnabled()) {
    StartRoutine(OfferTheLeaveWhileTheNextHandDoesNotCome());
  }
  const auto ads = MatchAds();
  if (ads && !IsMode(PlayMode::Multiplayer)) {
    ads->ShowInterstitial(InterstitialWhen::Continue).Forget();
  }
}

// The others' sheets count down the same time and then ask for the next hand by themselves: past
// it, and a little more for their answers to come, or cut off from them, the player can only wait
// for a hand that may never come. The Leave comes back beside the spinner; the hand still comes
// if it can.
Routine EndGameUI::OfferTheLeaveWhileTheNextHandDoesNotCome() {
  const int left =
      secondsLeft_.ValueOr(data::RemoteConfig()->SyncGameTimeoutsConfig()->continueMatch);
  const double until = Clock::Time() + left + kNextHandLeeway;
  const auto over = [this, until] {
    return Clock::Time() >= until || matchLost_ || ConnectionLost();
  };
  if (!over()) co_await PollUntil(this, over);
  if (askedLeave || leaveOfferedAgain_) co_return;
  ServiceLocator::Log()->Info("[EndGameUI] The next hand has not come: the Leave is offered again");
  OfferTheLeaveBesideTheWait();
}

void EndGameUI::OfferTheLeaveBesideTheWait() {
  leaveOfferedAgain_ = true;
  leaveButton.SetActive(true);
}

// A match that no rejoin brings back, lost before the tap or during the wait, can send no rematch
// nor answer one: the spinner would turn for good. A rejoin that works keeps the wait.
Routine EndGameUI::EndTheRematchsWaitOnceTheMatchIsLost() {
  while (!matchLost_) co_await NextFrame();
  if (askedLeave || !askedRematch_ || !cancelRematchButton.ActiveSelf()) co_return;
  ServiceLocator::Log()->Info("[EndGameUI] The match is lost: no rematch can come");
  ShowRematchDenied();
  CancelRematch();
}

bool EndGameUI::ConnectionLost() const {
  const auto connection = ContainerOf(GetNode()).TryResolve<IConnectionStatusManager>();
  return connection && connection->CurrentStatus().Values().Contains(false);
}

void EndGameUI::RematchButton() {
  if (choiceMade_) return;
  cancelRematchButton.SetActive(IsMode(PlayMode::Multiplayer));
  askedRematch_ = true;
  ServiceLocator::Analytics()->SendEvent_GameplayRematch(ServiceLocator::JoinRoomController(), game,
                                                         room, SessionsOf(GetNode()));
  *EndMatchInProgress = false;
  MakeChoice();
  Promise<> asked = room->AskRematch();
  if (IsMode(PlayMode::Multiplayer) && IsActiveAndEnabled()) {
    StartRoutine(EndTheRematchsWaitOnceTheMatchIsLost());
  }
  if (MatchAds() && (room->Table()->material == "Table_0" || IsMode(PlayMode::SinglePlayer) ||
                     IsMode(PlayMode::Training))) {
    ShowTheRematchsAdOnceAsked(std::move(asked)).Forget();
  }
}

// The ad sends the game to the background, which the others hear of at once: the ask must reach
// them first, or one whose ask is still on its way counts as away, not as one who asked, and the
// others' rematch is made without them. However long the ask takes (its party slow to come, the
// socket down until the match is rejoined), the sheet's spinner and Cancel stand until it has gone
// or failed, which the rematch's own time bounds; a player who cancelled meanwhile has the leave's
// ad instead, and a sheet gone meanwhile none.
Task<> EndGameUI::ShowTheRematchsAdOnceAsked(Promise<> asked) {
  if (IsMode(PlayMode::Multiplayer)) {
    static_cast<void>(co_await Settled(asked));
    if (askedLeave || !IsActiveAndEnabled()) co_return;
  }
  const auto ads = MatchAds();
  if (!ads) co_return;
  const bool multi = IsMode(PlayMode::Multiplayer);
  co_await ads->ShowInterstitial(multi ? InterstitialWhen::ReMatchMutli
                                       : InterstitialWhen::ReMatchSingle);
}

void EndGameUI::SkipTutorialAndBack() {
  if (const auto tutorial = TableTutorial()) tutorial->SkipTutorial().Forget();
  BackButton();
}

bool EndGameUI::OffersWelcomeGift() const {
  return gameEnded && IsFinished() && IsMode(PlayMode::Tutorial) &&
         room->Table()->IsTutorialFtue2023Table() && !navigation::FirstTimeFlowCompleted();
}

void EndGameUI::ContinueButtonTutorial2023() {
  if (const auto tutorial = TableTutorial()) tutorial->NavigateToRedeemPanel();
}

void EndGameUI::CancelRematch() {
  cancelRematchButton.SetActive(false);
  // Nor does the Cancel call back a start on its way: it goes, and the sheet waits for the table.
  if (RematchOnItsWay()) return;
  choiceMade_ = false;
  BackButton();
}

Routine EndGameUI::WaitAndBack() {
  co_await Delay(2);
  BackButton();
  kit::ShowToast("MatchLeftForInactivity");
}

Routine EndGameUI::WaitAndContinue(rules::TreskEndGame endGame) {
  co_await Delay(Random::Shared().NextFloat(1, 3));
  if (endGame.Result == rules::MatchResult::Unfinished) {
    ContinueButton();
  } else {
    RematchButton();
  }
}

bool EndGameUI::IsMode(PlayMode mode) const { return room->Table()->playMode == mode; }

}  // namespace tresk::match
