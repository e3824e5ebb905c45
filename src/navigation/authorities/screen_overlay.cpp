#include "navigation/authorities/screen_overlay.h"

#include "foundation/async/waitable.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/static.h"

namespace tresk::navigation {
namespace {

/// How many overlays show over home now.
const Static<Waitable<int>> overHome([] { return Waitable<int>(0); });

}  // namespace

void ScreenOverlay::OnEnable() { StartRoutine(CloseOnceItsScreenIsLeft()); }

void ScreenOverlay::OnDisable() {
  if (std::exchange(overHome_, false)) overHome->SetValue(overHome->Value() - 1);
}

bool ScreenOverlay::OverHome() {
  const auto* overlays = overHome.Peek();
  return overlays && overlays->Value() > 0;
}

Task<> ScreenOverlay::UntilNoneOverHome() { co_await overHome->WaitFor(0); }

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
    overHome->SetValue(overHome->Value() + 1);
  }
  while (navigator->CurrentPanel == screen_) {
    co_await navigator->WaitUntilItMoves();
    if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  }
  if (close) close();
}

}  // namespace tresk::navigation
