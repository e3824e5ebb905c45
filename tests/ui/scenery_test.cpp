#include "ui/background/scenery.h"

#include "platform/engine/canvas/view.h"
#include "platform/engine/services/screen.h"
#include "support/engine/canvas_test.h"
#include "ui/background/background_manager.h"
#include "ui/kit/kit.h"

namespace tresk::ui {
namespace {

using Scenery = CanvasTest;

// Each piece of the scenery keeps to its own edge, however the window is shaped.
TEST_F(Scenery, TheFeltCoversAnyWindowWithTheLightsUnderTheBarAndTheCardsInTheCorners) {
  const Node home = Instantiate([](Node panel) {
    const auto frame = kit::PanelFrame(panel, {.bar = false, .visible = true});
    AddScenery(frame.screen);
    kit::TopBar(frame.screen);
  });
  for (const Vector2 window : {Vector2{450, 800}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
    Screen::Resize(window);
    StepSeconds(0.5);
    const std::string size = Format("{0}x{1}", window.x, window.y);
    Shot("scenery_" + size);
    const Rect seen = View::WorldRect();
    const Rect felt = home.FindDescendant("Scenery").Find("Backdrop").WorldRect();
    EXPECT_TRUE(felt.x <= seen.x && felt.y <= seen.y && felt.XMax() >= seen.XMax() &&
                felt.YMax() >= seen.YMax())
        << size;
    const Rect lights = home.FindDescendant("Lights").WorldRect();
    EXPECT_NEAR(lights.x, seen.x, 1) << size;
    EXPECT_NEAR(lights.XMax(), seen.XMax(), 1) << size;
    EXPECT_NEAR(lights.YMax(), seen.YMax() - kit::kTopBarHeight, 1) << size;
    EXPECT_GT(lights.height, 100) << size;
    const Rect left = home.FindDescendant("Left").WorldRect();
    const Rect right = home.FindDescendant("Right").WorldRect();
    EXPECT_NEAR(left.x, seen.x, 1) << size;
    EXPECT_NEAR(right.XMax(), seen.XMax(), 1) << size;
    EXPECT_NEAR(left.y, seen.y, 1) << size;
    EXPECT_NEAR(right.y, seen.y, 1) << size;
  }
}

// What the scenery covers is not drawn at all: the shared backdrop is off while one shows.
TEST_F(Scenery, SwitchesTheSharedBackdropOffWhileItShows) {
  const Node shared = Instantiate(BuildBackground);
  const Node felt = shared.Find("Felt");
  const auto scenery = [](Node panel) {
    AddScenery(kit::PanelFrame(panel, {.bar = false, .visible = true}).screen);
  };
  const Node splash = Instantiate(scenery);
  const Node home = Instantiate(scenery);
  Step();
  EXPECT_FALSE(felt.ActiveSelf());
  splash.Destroy();
  Step();
  EXPECT_FALSE(felt.ActiveSelf());
  home.SetActive(false);
  Step();
  EXPECT_TRUE(felt.ActiveSelf());
  EXPECT_TRUE(shared.Find("Top").ActiveSelf());
}

}  // namespace
}  // namespace tresk::ui
