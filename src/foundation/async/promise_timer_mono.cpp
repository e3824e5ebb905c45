#include "foundation/async/promise_timer_mono.h"

#include "foundation/async/promise_timer.h"
#include "platform/base/clock.h"
#include "platform/engine/scene/container.h"

namespace tresk {

void PromiseTimerMono::Inject(Container& container) { Init(container.Resolve<IPromiseTimer>()); }

void PromiseTimerMono::Update() { promiseTimer_->Update(Clock::DeltaTime()); }

}  // namespace tresk
