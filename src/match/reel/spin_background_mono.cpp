/*
 * Gives a reel's tile its look, at once or by fading the new sprite in over the old one. `Take`
 * settles a look in both cases.
 */
#include "match/reel/spin_background_mono.h"

#include "foundation/async/promise_coroutine.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"

namespace tresk::match {

void SpinBackgroundMono::SetSprite(const Ref<Sprite>& s) const {
  if (!s) return;
  for (const auto& image : bgImages) image->SetSprite(s);
}

void SpinBackgroundMono::SetShadow(Color c) const {
  for (const auto& shadow : shadows) shadow->color = c;
}

Promise<> SpinBackgroundMono::ChangeLook(const Look& to, const Look& from, float speed) {
  // A fade cut short leaves its overlays behind; the next `Take` clears them.
  fade_.Stop();
  // At such a speed the fade's `t` would never reach 1.
  if (speed <= 0) {
    Take(to);
    return Promise<>::Fulfilled();
  }
  fade_ = StartRoutine(FadeIn(to, from, speed));
  return PromiseCoroutine::ToPromise(fade_, this);
}

Routine SpinBackgroundMono::FadeIn(Look to, Look from, float speed) {
  Take(from);
  const auto overlays = bgImages.Select([&](const auto& image) {
    return Handle<Image>(
        image->GetNode().AddChild("Fade").Stretch().template Add<Image>(to.sprite));
  });
  // At speed 2 this takes half a second.
  for (float t = 0; t < 1; t += Clock::DeltaTime() * speed) {
    for (const auto& overlay : overlays) overlay->color.a = t;
    SetShadow(from.shadow + (to.shadow - from.shadow) * t);
    co_await NextFrame();
  }
  // The loop ends without drawing `t` at 1, so the final look is set outright.
  Take(to);
}

void SpinBackgroundMono::Take(const Look& look) const {
  SetSprite(look.sprite);
  SetShadow(look.shadow);
  // This removes all children, so a background image can hold nothing but overlays.
  for (const auto& image : bgImages) image->GetNode().DestroyChildren();
}

}  // namespace tresk::match
