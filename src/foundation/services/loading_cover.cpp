#include "foundation/services/loading_cover.h"

#include <utility>

#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "platform/base/static.h"
#include "platform/engine/scene/node.h"

namespace tresk {
namespace {

/// What shows the loading screen now: the calls' covers, and the navigator's own.
struct Covers {
  int up = 0;
  bool navigating = false;
};
const Static<Covers> covers;

void Refresh() {
  const Node screen = ServiceLocator::LoadingScreen();
  if (!screen) return;
  const bool shown = covers->up > 0 || covers->navigating;
  if (screen.ActiveSelf() != shown) screen.SetActive(shown);
}

}  // namespace

LoadingCover::LoadingCover(float delay) {
  const auto show = [](const Ref<State>& state) {
    if (state->over) return;
    state->shown = true;
    ++covers->up;
    Refresh();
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

LoadingCover::~LoadingCover() { Lift(); }

void LoadingCover::Handover::Lift() const {
  if (!state_ || state_->over) return;
  state_->over = true;
  if (!std::exchange(state_->shown, false)) return;
  --covers->up;
  Refresh();
}

bool LoadingCover::ScreenUp() { return covers->up > 0 || covers->navigating; }

void LoadingCover::ShowForNavigation(bool shown) {
  covers->navigating = shown;
  Refresh();
}

}  // namespace tresk
