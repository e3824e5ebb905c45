/*
 * Shows currency gains on screen. A target subscribes to the gains controller while enabled,
 * appears through its animator when an animation for its own currency starts, and hides half a
 * second after it finishes. Both events pass the same test, so a gain shown elsewhere leaves this
 * target alone. The icons are separate: they step through sprites on their own timer, and the
 * animation that owns them tells them which currency to show.
 */
#include "store/currency_gain/gain_widgets.h"

#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"
#include "platform/base/random.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "ui/format/formatter.h"

namespace tresk::store {
namespace {

Handle<CurrencyGainedAnimationsController> Gains() {
  return ServiceLocator::CurrencyGainedAnimationsController();
}

}  // namespace

bool AnimatedCurrencyGainedAnimationTarget::ShouldAnimate(
    const ui::CurrencyGainedAnimationParams& parameters) {
  // A move from 100 to 150 animates, while 100 to 100 or 100 to 80 does so only when forced. The
  // comparison with Target() keeps one currency from animating on several targets at once.
  return parameters.currency == currency && Gains()->GetCurrentTarget(currency) == Target() &&
         (parameters.oldValue < parameters.newValue || parameters.forceAnimation);
}

void AnimatedCurrencyGainedAnimationTarget::OnEnable() {
  using Self = AnimatedCurrencyGainedAnimationTarget;
  Gains()->AnimationStartedEvent.Subscribe(this, &Self::OnStarted);
  Gains()->AnimationFinishedEvent.Subscribe(this, &Self::OnFinished);
  BaseCurrencyGainedAnimationTarget::OnEnable();
}

void AnimatedCurrencyGainedAnimationTarget::OnDisable() {
  if (!Gains()) return;
  Gains()->AnimationStartedEvent.Unsubscribe(this);
  Gains()->AnimationFinishedEvent.Unsubscribe(this);
  BaseCurrencyGainedAnimationTarget::OnDisable();
}

void AnimatedCurrencyGainedAnimationTarget::OnStarted(const Args& args) {
  if (!ShouldAnimate(args.parameters)) return;
  // A gain that starts within the half second after the last one would otherwise be hidden midway
  // by the older routine.
  hiding_.Stop();
  Target()->UpdateLabel(ui::CoreMotraFormatter::FormatNumber(args.parameters.oldValue));
  GetNode().Get<Animator>()->SetBool("Visible", true);
}

void AnimatedCurrencyGainedAnimationTarget::OnFinished(const Args& args) {
  if (ShouldAnimate(args.parameters)) hiding_ = StartRoutine(HideSoon());
}

Routine AnimatedCurrencyGainedAnimationTarget::HideSoon() {
  co_await Delay(0.5);
  GetNode().Get<Animator>()->SetBool("Visible", false);
}

Ref<ui::CurrencyGainedAnimationTarget> AnimatedResourceGainedCurrencyTarget::Target() {
  const auto target = AnimatedCurrencyGainedAnimationTarget::Target();
  // ShouldAnimate and OnStarted both reach the target through this override, so the formatter is
  // in place before the label is updated: "5" becomes "+5".
  target->calculateLabel = {kNoOwner, [](const std::string& text) { return Format("+{0}", text); }};
  return target;
}

void RotatingCurrencyIcon::OnEnable() {
  untilNextFrame_ = 0;
  // The bound stays at least 1 when the currency has no frames.
  frame_ = Random::Shared().Next(std::max(frames[currency].Count(), 1));
}

void RotatingCurrencyIcon::Update() {
  const auto& sprites = frames[currency];
  if (sprites.IsEmpty()) return;
  untilNextFrame_ -= Clock::DeltaTime();
  if (untilNextFrame_ > 0) return;
  // The timer restarts in full, so a long frame of 0.2 seconds still turns the icon by one sprite.
  untilNextFrame_ = frameDuration;
  // The currency may change after OnEnable chose a frame from another list; the modulo brings the
  // index back in range, so 7 with 4 sprites becomes 0.
  frame_ = (frame_ + 1) % sprites.Count();
  GetNode().Get<Image>()->SetSprite(sprites[frame_]);
}

void DefaultCurrencyGainedAnimation::SetupAnimation() {
  CurrencyGainedAnimation::SetupAnimation();
  SetIcons(rotatingIcons.Select([](const auto& icon) { return icon->GetNode(); }));
  for (const auto& icon : rotatingIcons) icon->currency = Parameters().currency;
}

}  // namespace tresk::store
