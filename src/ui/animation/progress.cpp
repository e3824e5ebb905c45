/*
 * Adds each frame's part of `seconds`: frames of 0.1 over 0.25 show 0.4, 0.8, then 1.
 */
#include "ui/animation/progress.h"

#include "platform/base/clock.h"

namespace tresk::ui {

Routine Progress(float seconds, std::function<void(float)> show) {
  for (float share = 0; share < 1;) {
    share = seconds > 0 ? std::min(share + Clock::DeltaTime() / seconds, 1.f) : 1;
    show(share);
    co_await NextFrame();
  }
}

}  // namespace tresk::ui
