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
  /// Those that show nothing, which the loading screen hides while it shows.
  int clear = 0;
  bool navigating = false;
};
const Static<Covers> covers;

void SetShown(const Node& screen, bool shown) {
  if (screen && screen.ActiveSelf() != shown) screen.SetActive(shown);
}

void Refresh() {
  const bool loading = covers->up > 0 || covers->navigating;
  SetShown(ServiceLocator::LoadingScreen(), loading);
  SetShown(ServiceLocator::LoadingScreenEmpty(), !loading && covers->clear > 0);
}

int& CountOf(LoadingCover::Shows shows) {
  return shows == LoadingCover::Shows::Spinner ? covers->up : covers->clear;
}

}  // namespace

LoadingCover::LoadingCover(float delay, Shows shows) {
  state_->shows = shows;
  const auto show = [](const Ref<State>& state) {
    if (state->over) return;
    state->shown = true;
    ++CountOf(state->shows);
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
  --CountOf(state_->shows);
  Refresh();
}

bool LoadingCover::ScreenUp() { return covers->up > 0 || covers->clear > 0 || covers->navigating; }

void LoadingCover::ShowForNavigation(bool shown) {
  covers->navigating = shown;
  Refresh();
}

}  // namespace tresk
