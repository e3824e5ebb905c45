#include "navigation/authorities/screen_overlay.h"

#include "foundation/async/promise.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/static.h"

namespace tresk::navigation {
namespace {

/// The overlays that show over home now.
const Static<int> overHome;
/// What waits for the last of them to go.
const Static<List<PromiseResolutionSource<>>> awaitingNone;

}  // namespace

void ScreenOverlay::OnEnable() { StartRoutine(CloseOnceItsScreenIsLeft()); }

void ScreenOverlay::OnDisable() {
  if (!std::exchange(overHome_, false)) return;
  if (--*overHome > 0) return;
  for (const auto& awaiting : std::exchange(*awaitingNone, {})) awaiting.Fulfill();
}

bool ScreenOverlay::OverHome() {
  const int* overlays = overHome.Peek();
  return overlays && *overlays > 0;
}

Task<> ScreenOverlay::UntilNoneOverHome() {
  if (!OverHome()) co_return;
  const PromiseResolutionSource<> none;
  awaitingNone->Add(none);
  co_await none.Promise();
}

// Waits on the navigator, which alone changes the screen on top, so that a still screen under it
// costs no frame.
Routine ScreenOverlay::CloseOnceItsScreenIsLeft() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) co_return;
  // Opened as the table is left, it belongs to the screen that comes in.
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  if (screen_.empty()) screen_ = navigator->CurrentPanel;
  if (screen_ == kHomePanel && !overHome_) {
    overHome_ = true;
    ++*overHome;
  }
  while (navigator->CurrentPanel == screen_) {
    co_await navigator->WaitUntilItMoves();
    if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  }
  if (close) close();
}

}  // namespace tresk::navigation
