#include "foundation/services/loading_cover.h"

#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "platform/base/list.h"
#include "platform/base/static.h"
#include "platform/engine/scene/node.h"

namespace tresk {
namespace {

/// The covers that show the loading screen now, by their numbers, and the last number given.
struct Covers {
  List<int> living;
  int shown = 0;
};
const Static<Covers> covers;

}  // namespace

LoadingCover::LoadingCover(float delay) {
  const auto show = [](const Ref<State>& state) {
    if (state->over) return;
    state->shown = true;
    state->number = ++covers->shown;
    covers->living.Add(state->number);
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
  covers->living.Remove(state_->number);
  if (!covers->living.IsEmpty()) return;
  if (const Node cover = ServiceLocator::LoadingScreen()) cover.SetActive(false);
}

int LoadingCover::Shown() { return covers->shown; }

bool LoadingCover::AnyShownSince(int shown) {
  return covers->living.Any([shown](int number) { return number > shown; });
}

}  // namespace tresk
