#include <gmock/gmock.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/text.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/frame_loop.h"
#include "platform/engine/window/window.h"
#include "support/engine/canvas_test.h"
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

TEST_F(GameWindow, TheFirstWindowIsPortraitAndFitsTheRoomThatTheDisplayLeavesFree) {
  for (const Vector2 usable :
       {Vector2{1920, 1040}, Vector2{1200, 2500}, Vector2{1080, 2400}, Vector2{800, 600}}) {
    const Vector2 size = Window::FirstSize(usable);
    EXPECT_LE(size.x, usable.x) << usable.x << "x" << usable.y;
    EXPECT_LE(size.y, usable.y) << usable.x << "x" << usable.y;
    EXPECT_NEAR(size.x / size.y, 9.f / 16, 0.01f);
  }
  EXPECT_EQ(Window::FirstSize({1920, 1040}).y, std::floor(1040 * 0.88f));
}

TEST_F(GameWindow, ASleepCountsTheTimeThatWentAndNoMore) {
  constexpr double kPeriod = 1.0 / 60;
  const struct {
    double asleep, before, frame;
  } cases[] = {
      {2.0, 2.0 - kPeriod, kPeriod},  // a still screen, until its countdown's next second
      {0.004, 0, 0.004},              // woken by a post long before a frame is due
      {0, 0, 0},
  };
  for (const auto& each : cases) {
    const auto slept = Window::CountSleep(each.asleep, kPeriod);
    EXPECT_DOUBLE_EQ(slept.before, each.before) << each.asleep;
    EXPECT_DOUBLE_EQ(slept.frame, each.frame) << each.asleep;
  }
}

TEST_F(GameWindow, StaysHiddenUntilItsFirstFrameIsDrawn) {
#if __has_feature(address_sanitizer)
  // So does its first copy from the kept picture into the window.
  const __lsan::ScopedDisabler driverKeeps;
#endif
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

using WindowOnCanvas = CanvasTest;

TEST_F(WindowOnCanvas,
       NotesWhenEachFrameWasShownWhereItsTimeWentAndWhichOfTheWatchedObjectsItShowed) {
#if __has_feature(address_sanitizer)
  const __lsan::ScopedDisabler driverKeeps;
#endif
  const auto path = std::filesystem::temp_directory_path() /
                    ("frames-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     "-" + std::to_string(getpid()));
  setenv("TRESK_WINDOW_FRAMESFILE", path.c_str(), 1);
  setenv("TRESK_WINDOW_WATCH", "Dot;Hidden;;Nowhere", 1);
  Box("Dot", {0, 0}, {40, 40}).Add<Image>(Color::Hex(0xff0000));
  Node hidden = Box("Hidden", {0, 100}, {40, 40});
  hidden.Add<Image>(Color::Hex(0x0000ff));
  hidden.SetActive(false);
  const auto seconds = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  {
    const double before = seconds();
    const auto window = OpenWindow();
    Step(1);
    const double after = seconds();
    unsetenv("TRESK_WINDOW_FRAMESFILE");
    unsetenv("TRESK_WINDOW_WATCH");
    std::ifstream file(path);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    const auto fields = Split(line, '\t');
    EXPECT_THAT(fields.Skip(1), testing::ElementsAre("Dot")) << line;
    // When, how long by the clock and in processor time, the five steps before the drawing, the
    // drawing and the showing (each by the clock and in processor time), the pixels drawn.
    const auto figures = Split(fields[0], ' ');
    ASSERT_EQ(figures.Count(), 13) << line;
    const double shown = std::stod(figures[0]);
    EXPECT_GE(shown, before);
    EXPECT_LE(shown, after);
    for (int figure = 1; figure < 13; ++figure) EXPECT_GE(std::stod(figures[figure]), 0) << line;
    EXPECT_GT(std::stod(figures[8]), 0) << "the drawing took no time: " << line;
    EXPECT_GT(std::stod(figures[12]), 0) << "the first frame drew nothing: " << line;
  }
  std::filesystem::remove(path);
}

// A picture that a frame drew aside, as one first shown too faint to see, shows only once a frame
// packs it: the window does not sleep before that, even when nothing else moves.
TEST_F(WindowOnCanvas, DoesNotSleepWhileAPictureWaitsToBePacked) {
  Box("Dot", {0, 0}, {40, 40}).Add<Image>(Color::Hex(0xff0000));
  Step();
  Renderer::DrawFrame();
  const Ref<Sprite> faint = Sprite::FromSvg("faint", R"(<svg xmlns="http://www.w3.org/2000/svg"
    width="40" height="40"><rect width="40" height="40" fill="red"/></svg>)");
  Box("Faint", {0, 100}, {40, 40}).Add<Image>(faint, Color::White().WithAlpha(0.05f));
  Step();
  Renderer::DrawFrame();
  EXPECT_EQ(Renderer::PicturesWaitingAside(), 1u);
  EXPECT_EQ(Window::SecondsUntilNeeded(), 0);
  Step();
  Renderer::DrawFrame();
  EXPECT_EQ(Renderer::PicturesWaitingAside(), 0u);
  EXPECT_GT(Window::SecondsUntilNeeded(), 0);
}

}  // namespace
}  // namespace tresk
