#include "match/choice/move_suggester.h"

#include "app/splash/splash_controller.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/rooms/i_current_room.h"
#include "navigation/suppliers.h"
#include "platform/base/delay.h"

namespace tresk::match {

namespace {

constexpr double kRestartWithinSeconds = 0.25;

auto Config() { return data::RemoteConfig()->SyncGameTimeoutsConfig(); }

}  // namespace

void MoveSuggester::Fill(Handle<ICurrentRoom> currentRoom, Handle<TreskCardsManagerMono> ctrl,
                         Handle<ZoneController> zone) {
  room_ = std::move(currentRoom);
  cardsController_ = std::move(ctrl);
  playerZone_ = std::move(zone);
}

bool MoveSuggester::HintSystemEnabled() {
  const int played = ServiceLocator::UserManager()->CurrentUser()->Statistics().Total.GamePlayed();
  return Config()->hintSystemEnabled && played + 1 <= Config()->hintSystemActiveForDays;
}

void MoveSuggester::OnTurnChanged(bool myTurn) {
  if (!HintSystemEnabled()) return;
  currentlyMyTurn_ = myTurn;
  timerAnimation_.Stop();
  moveSuggested_ = false;
  // An inactive suggester cannot run routines, and has no turn timer: during the first run the
  // cards' object counts every turn down, and nothing stops that count.
  if (GetNode().ActiveInHierarchy() || app::SplashController::RequestedTutorial()) return;
  if (navigation::FirstTimeFlowCompleted() || !cardsController_) return;
  cardsController_->StartRoutine(AnimateTimer(static_cast<float>(Config()->normalTurn - 1), 1));
}

void MoveSuggester::OnTurnTimerChanged(int, int newValue) {
  if (newValue <= 0 || !HintSystemEnabled()) return;
  if (Clock::Time() - lastTimerChange_ < kRestartWithinSeconds) timerAnimation_.Stop();
  if (timerAnimation_.IsRunning() || !currentlyMyTurn_) return;
  lastTimerChange_ = Clock::Time();
  if (!GetNode().ActiveInHierarchy()) return;
  timerAnimation_ = StartRoutine(AnimateTimer(static_cast<float>(newValue), 1));
}

Routine MoveSuggester::AnimateTimer(float duration, float start) {
  // The share of the turn left runs down from `start` to 0; the move is suggested once it falls
  // below the threshold. That moment is waited for whole, as a wait at every frame would keep
  // the table drawing for nothing.
  const float threshold = Config()->hintSystemThreshold;
  const float suggestAt = start > threshold ? duration * (1 - threshold / start) : 0;
  if (threshold <= 0 || suggestAt >= duration) {
    co_await Delay(duration);
    co_return;
  }
  co_await Delay(suggestAt);
  if (!std::exchange(moveSuggested_, true)) Suggest().Forget();
  co_await Delay(duration - suggestAt);
}

Task<> MoveSuggester::Suggest() {
  if (!HintSystemEnabled()) co_return;
  const auto asked = room_->BotSuggestedMove();
  if (!asked) co_return;
  const auto answer = co_await Settled(asked);
  if (!answer || !answer.Value() || !currentlyMyTurn_) co_return;
  const int card = answer.Value()->PlayedCard;
  // A pulse would outlast the flight of a card that has been played meanwhile.
  if (!playerZone_->Cards().Contains(card)) co_return;
  cardsController_->EnablePulseOnCard(card, true, *playerZone_, singleVariationDuration,
                                      targetScaleMultiplier);
}

}  // namespace tresk::match
