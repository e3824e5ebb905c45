/*
 * Hides its object through the animator's "Visible" flag while currency gains play. Either the
 * started event or the check on enabling leads to MakeWay, which sets away_ and starts a wait.
 * Whichever clears away_ first, that wait or OnDisable, shows the object again.
 */
#include "ftue/authorities/clear_of_gains.h"

#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"
#include "platform/engine/animation/animator.h"
#include "store/currency_gain/currency_gained_animations_controller.h"

namespace tresk::ftue {
namespace {

bool GainsFly() {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  return gains && gains->IsPlaying;
}

}  // namespace

void ClearOfGains::OnEnable() {
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) {
    gains->AnimationStartedEvent.Subscribe(this, [this](const auto&) { MakeWay(); });
  }
  // Gains already in flight raised their event before this subscription.
  if (GainsFly()) MakeWay();
}

void ClearOfGains::OnDisable() {
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) {
    gains->AnimationStartedEvent.Unsubscribe(*this);
  }
  if (std::exchange(away_, false)) GetNode().Get<Animator>()->SetBool("Visible", true);
}

void ClearOfGains::MakeWay() {
  // A further start while away must not begin a second wait.
  if (std::exchange(away_, true)) return;
  GetNode().Get<Animator>()->SetBool("Visible", false);
  ComeBackWhenLanded().Forget();
}

Task<> ClearOfGains::ComeBackWhenLanded() {
  co_await PollUntil(this, [] { return !GainsFly(); });
  if (!std::exchange(away_, false)) co_return;
  GetNode().Get<Animator>()->SetBool("Visible", true);
}

}  // namespace tresk::ftue
