/*
 * Runs the jackpot reel in two ways: a loop that turns until the prize is known, or a single spin
 * to a prize known beforehand. `StartLoop` keeps a promise of the loop's beginning, and `EndLoop`
 * waits for it before it stops the reel.
 */
#include "match/pre_match/game_jackpot_spin_controller.h"

#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "match/pre_match/pre_match_animation.h"

namespace tresk::match {
namespace {

Promise<> Moment() { return ServiceLocator::PromiseTimer()->WaitFor(0.2f); }

}  // namespace

void GameJackpotSpinController::StartLoop(const TreskSpinPrize::Prizes& prizes) {
  Show(true);
  // The first prize holds the place until `EndLoop` brings the drawn one, which is why the list
  // must not be empty.
  spin->PrepareValues(prizes, prizes[0], false);
  spin->BlueAndHideAllShadows();
  loopStarted_ = LoopOnceShown();
}

Promise<> GameJackpotSpinController::LoopOnceShown() {
  co_await WaitForContent();
  co_await Moment();
  spin->DisableLayout();
  spin->PlayLoop();
}

Promise<> GameJackpotSpinController::EndLoop(int64_t prize) {
  preMatchAnimation->ActivateCoinIcons(prize);
  // The answer is usually there before the reel is; a loop that began later would never end.
  co_await loopStarted_;
  spin->PlayLoop();
  co_await Moment();
  co_await spin->EndLoop(prize);
}

Promise<> GameJackpotSpinController::Show(TreskSpinPrize::Prizes prizes, int64_t selectedPrize) {
  Show(true);
  spin->PrepareValues(prizes, selectedPrize, false);
  co_await WaitForContent();
  // The reel finishes its entrance before it spins.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(
      this, [this] { return !animator || animator->IsFinished(); });
  co_await spin->StartSpinAnimation();
  co_await spin->SetTargetGold(true);
}

Promise<> GameJackpotSpinController::WaitForContent() {
  // A missing content counts as shown, or the wait would never end.
  return ServiceLocator::PromiseTimer()->WaitUntil(
      this, [this] { return !content || content.ActiveInHierarchy(); });
}

}  // namespace tresk::match
