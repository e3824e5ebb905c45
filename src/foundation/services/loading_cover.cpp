#include "foundation/services/loading_cover.h"

#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/scene/node.h"

namespace tresk {
LoadingCover::LoadingCover(float delay) {
  const auto show = [](const Ref<State>& state) {
    if (state->over) return;
    state->shown = true;
    if (const Node cover = ServiceLocator::LoadingScreen()) cover.SetActive(true);
  };
  if (delay <= 0) {
    show(state_);
    return;
  }
  ServiceLocator::PromiseTimer()
      ->WaitFor(delay)
      .Then(kNoOwner, [state = state_, show] { show(state); })
      .Forget();
}

LoadingCover::~LoadingCover() {
  state_->over = true;
  if (!state_->shown) return;
  if (const Node cover = ServiceLocator::LoadingScreen()) cover.SetActive(false);
}

}  // namespace tresk
