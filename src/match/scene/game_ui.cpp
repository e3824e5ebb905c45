/*
 * Runs the hand on screen: it takes moves from the room, puts them through the rules and reacts as
 * the cards manager consumes the changes. The rules may be ahead of what is shown, so vibration,
 * celebrations and the end of recovery wait for OnChangeConsumed rather than for ProcessMove. A
 * choice between captures raises the played card until one is chosen or the game changes.
 * Full-screen ads lock the consuming of changes, not the processing of moves.
 */
#include "match/scene/game_ui.h"

#include "analytics/analytics_manager.h"
#include "analytics/match/match_log.h"
#include "app/audio/app_sounds.h"
#include "data/config/records/analytics_config.h"
#include "data/config/tresk_config.h"
#include "data/tables/play_settings.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "match/cards/card_generator.h"
#include "match/cards/tresk_card_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/choice/multi_captures_controller.h"
#include "match/scene/game_player.h"
#include "match/table/table_sounds.h"
#include "platform/engine/math/scalar.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/sdk/device_services.h"
#include "rules/game.h"
#include "ui/format/formatter.h"
#include "ui/toast/toast.h"

namespace tresk::match {

namespace {

using data::PlayMode;

constexpr double kSecondsBetweenVibrations = 5;
constexpr float kLongestAdvertLock = 5;

// The seat's custom animator wins over the local one, which must exist when there is none. The
// index is set before the trigger so that the animation started is the one chosen.
void PlayAnimation(const Handle<Animator>& custom, const Handle<Animator>& local, int index) {
  Animator& animator = custom ? *custom : *local;
  animator.SetInteger("Index", index);
  animator.SetTrigger("Show");
}

/// Calls `step` each frame with the share of that time which has passed.
Routine Over(float seconds, std::function<void(float)> step) {
  for (float i = 0; i < 1;) {
    co_await NextFrame();
    // The sum may pass 1, so the step gets it clamped. Over 0.2 seconds with frames of 0.06, the
    // shares are 0.3, 0.6, 0.9 and then 1 instead of 1.2, which lands each animation exactly on
    // its end.
    i += Clock::DeltaTime() / seconds;
    step(Clamp01(i));
  }
}

}  // namespace

const Static<List<rules::PlayCard>> GameUI::handMoves;

// Takes at most one move from the room and returns true only if the rules accept it. A refused
// move is used up all the same, and its false also ends the loop in QuickProcessQueue.
bool GameUI::ProcessMove() {
  // Tested before Receive, so that a move arriving after the hand's end is not taken from the
  // room.
  if (game_->GameState.FinishedGame) return false;
  const Optional<rules::PlayCard> move = room_->Receive();
  if (!move) return false;
  // Checked before, since a refused move is only an exception's text.
  const bool turnAlreadyPlayed = recentMovers_.Contains(move->PlayerId) &&
                                 game_->Validate(*move) == rules::ActionValidity::NotYourTurn;
  try {
    game_->Process(*move);
  } catch (const std::exception& error) {
    if (room_->Table()->playMode == PlayMode::Multiplayer) {
      ServiceLocator::Analytics()->analyticsV3Match->SetLastError(error.what(), *move);
      // A seat whose time ran out is played by every device, and its player may move just then.
      // The relay orders the moves alike for all, so every device drops the same later one.
      if (turnAlreadyPlayed) {
        LogInfo("[GAME] Move Rejected {0}", error.what());
      } else {
        LogError("[GAME] Move Rejected {0}", error.what());
      }
    }
    return false;
  }
  // Only accepted moves get this far, so a refused one is neither recorded nor counted among the
  // recent movers.
  handMoves->Add(*move);
  // At a table of four the late move may come after the next seat's.
  recentMovers_.Add(move->PlayerId);
  // Keeps one mover fewer than the table has seats: three at a table of four, one at a table of
  // two. The player due to move next has thus dropped out of the list.
  if (recentMovers_.Count() >= room_->Table()->maxPlayers) recentMovers_.RemoveAt(0);
  receivedUserMove_ |= move->PlayerId == players.First()->PlayerID();
  CheckConsistency(*move);
  if (const auto table = room_->Table(); table->playMode == PlayMode::Multiplayer) {
    // The move stands whatever becomes of its report.
    RunGuarded([&] {
      ServiceLocator::Analytics()->analyticsV3Match->SendAnalytics(
          table->maxPlayers == rules::kMaxSeats, false);
    });
  }
  return true;
}

void GameUI::CheckConsistency(const rules::PlayCard& move) const {
  const PlayMode mode = room_->Table()->playMode;
  if (mode == PlayMode::Training || mode == PlayMode::Tutorial) return;
  if (!data::RemoteConfig()->SyncAnalyticsConfig()->matchProcessMoveCheckEnabled) return;
  const rules::GameState& state = game_->GameState;
  // A zone id of Player0 or above counts as a hand, which the card must have left once its move is
  // processed.
  const bool stillInHand = state.GetCardZoneId(move.PlayedCard) >= rules::GameZone::Player0;
  // After a capture neither the played card nor a taken one may remain on the table: if card 12
  // takes 3 and 5, finding any of them there is reported. Without a capture the played card
  // belongs on the table, so this test is skipped.
  const bool leftOnTable = !move.TakenCards.IsEmpty() &&
                           (state.Table().Cards.Contains(move.PlayedCard) ||
                            state.Table().Cards.ToSet().Intersects(move.TakenCards.ToSet()));
  if (!stillInHand && !leftOnTable) return;
  const auto issue =
      Format("Card Status is inconsistent with the played card : {0} used by player : {1}",
             move.PlayedCard, move.PlayerId);
  LogError("Gameplay Error: {0}", issue);
  ServiceLocator::Analytics()->SendEvent_LogIssue("Gameplay Error", issue);
}

void GameUI::QuickProcessQueue(bool onlyUserMoves, float toastDuration) {
  bool showRecovering = false;
  // The body runs before the first ProcessMove, so changes queued earlier count even when the room
  // has nothing waiting. The last pass leaves the newest queued move for OnChangeConsumed to
  // compare with. With `onlyUserMoves`, recovery shows only if a move of the own seat has been
  // received.
  do {
    if (const int newest = cardsManager->LastQueuedMove()) {
      lastQueuedWhilePaused_ = newest;
      showRecovering |= !onlyUserMoves || receivedUserMove_;
    }
  } while (ProcessMove());
  if (!showRecovering) return;
  SetRecovering(true);
  ui::Toast::Show(Localization::Text("RecoveringMoves"), -1, toastDuration);
}

void GameUI::SetRecovering(bool value) {
  for (const auto& seat : players) seat->SetRecovering(value, seat == players.First());
}

void GameUI::OnChangeConsumed(const rules::GameStateChangedEventArgs& args) {
  // A hand shown again at once has been celebrated already.
  if (cardsManager->ShowingAtOnce()) return;
  const auto* turn = args.GameStateChange.As<rules::TurnStateChange>();
  if (turn && turn->nextPlayer == room_->GetExternalPlayerIndex(0)) OnUserTurn();
  if (const auto* play = args.GameStateChange.As<rules::TreskCardStateChange>()) Celebrate(*play);
  // Recovery ends when the display catches up: if move 12 was the newest queued, the indicators
  // are released once 12 is the last consumed. Zero means that nothing is awaited.
  if (lastQueuedWhilePaused_ == cardsManager->LastConsumedMove()) {
    lastQueuedWhilePaused_ = 0;
    SetRecovering(false);
  }
}

void GameUI::OnUserTurn() {
  const DateTime now = DateTime::UtcNow();
  // The new time is stored as the old one is read, so this measures from one own turn to the next,
  // even with vibration off. A gap of 3 seconds stays silent, one of 8 vibrates.
  const TimeSpan away = now - std::exchange(lastUserTurnChange_, now);
  if (Singleton<data::PlaySettings>().Vibration &&
      away.TotalSeconds() > kSecondsBetweenVibrations) {
    sdk::Vibrator().Vibrate();
  }
}

void GameUI::Celebrate(const rules::TreskCardStateChange& play) {
  const Ref<data::TreskUser> player = room_->GetPlayers().At(play.fromZone).ValueOrDefault();
  if (play.isTresk) {
    if (player) {
      LogDebug("{0} ha fatto tresk with tresk animation {1}", player->name,
               player->TreskAnimation());
      PlayAnimation(customTreskAnimator, treskAnimator, player->TreskAnimation());
    }
    // The sound plays even when the player is not found. Returning here also keeps a tresk from
    // using up the gold seven's single showing.
    return PlayEffect(Shared<app::AppSounds>().tresk, 0.6f);
  }
  // The gold seven counts whether it was played or taken, but only in a capture: laid on the
  // table, it leaves `takenCards` empty.
  const bool takesSeven =
      play.affectedCards.Contains(rules::kGoldSeven) || play.takenCards.Contains(rules::kGoldSeven);
  if (!player || !takesSeven || play.takenCards.IsEmpty()) return;
  // The flag is set only after the other tests, so a play that does not qualify leaves the
  // celebration available.
  if (std::exchange(settebelloAnimationShown_, true)) return;
  PlayAnimation(customSettebelloAnimator, localSettebelloAnimator, 0);
}

void GameUI::ShowCapturesChoice(const rules::Possibilities& captures, int playedCard,
                                Action<rules::CardList> selected) {
  // The card is lowered before the choice is passed on, so its views are back to normal when the
  // caller acts on it.
  const CaptureChosen chosen{this, [this, selected](rules::CardList taken) {
                               LowerPlayer();
                               selected.InvokeIfSet(taken);
                             }};
  multiCapturesController->Fill(captures, *cardGenerator_, chosen).Show().Forget();
  RaisePlayer(playedCard);
}

void GameUI::OnGameStateChanged() {
  // Captures offered for the earlier state may no longer hold, so a change of the game withdraws
  // the choice.
  multiCapturesController->Hide().Forget();
  LowerPlayer();
}

void GameUI::RaisePlayer(int playedCard) {
  // A card still raised must come down first, because overwriting `raisedCard_` would leave its
  // views raised.
  LowerPlayer();
  raisedCard_ = playedCard;
  multiCapturesController->RaisePlayer();
  SetRaised(true);
}

void GameUI::LowerPlayer() {
  if (!raisedCard_) return;
  multiCapturesController->LowerPlayer();
  SetRaised(false);
  // Cleared last, since SetRaised reads it. The test at the top lets callers lower without knowing
  // whether a card is up.
  raisedCard_ = {};
}

void GameUI::SetRaised(bool raised) {
  for (const auto& view : cardsManager->ViewsOf(*raisedCard_)) {
    view->cardCanvas->sorting = raised ? ChoiceSorting(1) : Sorting{"Cards"};
    view->SetInputEnabled(!raised);
    view->LockDepth = raised;
  }
}

void GameUI::OnInterstitialShown() {
  // The flag pairs each lock with one unlock. A second ad shown while locked only restarts the
  // timeout.
  if (!std::exchange(lockedByAds_, true)) cardsManager->LockConsume();
  unlockConsumeTimeout_.Stop();
  unlockConsumeTimeout_ = StartRoutine(EndAdvertLock());
}

Routine GameUI::EndAdvertLock() {
  co_await Delay(kLongestAdvertLock);
  // Takes the same path as a reported close, so play resumes after five seconds even if no close
  // is reported. Whichever comes second finds the flag down and unlocks nothing.
  OnInterstitialClosed();
}

void GameUI::OnInterstitialClosed() {
  unlockConsumeTimeout_.Stop();
  if (std::exchange(lockedByAds_, false)) cardsManager->UnlockConsume();
}

Routine GameUI::UpdateValues(Handle<Text> target, Color color, int64_t oldValue, int64_t newValue) {
  constexpr float kSwollen = 1.15f;
  const Node node = target->GetNode();
  const float scale = node.LocalScale().x;
  co_await Over(0.2f, [&](float i) { node.SetLocalScale(Lerp(scale, kSwollen, i)); });
  const Color usual = std::exchange(target->color, color);
  co_await Over(0.5f, [&](float i) {
    // The gain is rounded to whole points: from 100 to 160, half way shows 130. A loss counts down
    // the same way.
    const auto gained = std::llround(static_cast<double>(newValue - oldValue) * i);
    target->SetText(ui::CoreMotraFormatter::FormatNumber(oldValue + gained));
  });
  target->color = usual;
  co_await Over(0.2f, [&](float i) { node.SetLocalScale(Lerp(kSwollen, 1, i)); });
}

}  // namespace tresk::match
