#include "foundation/async/promise_timer_mono.h"

#include "foundation/async/promise_timer.h"
#include "platform/base/clock.h"
#include "platform/engine/scene/container.h"

namespace tresk {

void PromiseTimerMono::Inject(Container& container) { Init(container.Resolve<IPromiseTimer>()); }

void PromiseTimerMono::Update() {
  // The game's time since the last update, with what passed while a still window slept between
  // frames, which the frame's own delta leaves out: a wait lasts its seconds, not its frames'.
  const double now = Clock::Time();
  const double passed = updatedAt_ ? now - *updatedAt_ : Clock::DeltaTime();
  updatedAt_ = now;
  promiseTimer_->Update(static_cast<float>(passed));
}

}  // namespace tresk
