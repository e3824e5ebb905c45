#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/engine/scene/frame_loop.h"
#include "platform/engine/window/window.h"
#include "support/engine/engine_test.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace tresk {
namespace {

/// A real window, drawn off screen as in every test, with no sound.
Ref<Window> OpenWindow() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
#if __has_feature(address_sanitizer)
  // The GL driver keeps a little of what opening its first context made, after the window goes.
  const __lsan::ScopedDisabler driverKeeps;
#endif
  return MakeRef<Window>(Vector2{225, 400});
}

using GameWindow = EngineTest;

TEST_F(GameWindow, StaysHiddenUntilItsFirstFrameIsDrawn) {
  const auto window = OpenWindow();
  std::vector<bool> shownBeforeDrawing;
  std::vector<bool> shownAfterDrawing;
  FrameLoop::On(Phase::Meshes).Subscribe(this, [&] {
    shownBeforeDrawing.push_back(window->IsShown());
  });
  FrameLoop::On(Phase::EndOfFrame).Subscribe(this, [&] {
    shownAfterDrawing.push_back(window->IsShown());
  });
  EXPECT_FALSE(window->IsShown());
  Step(2);
  EXPECT_THAT(shownBeforeDrawing, testing::ElementsAre(false, true));
  EXPECT_THAT(shownAfterDrawing, testing::ElementsAre(true, true));
}

}  // namespace
}  // namespace tresk
