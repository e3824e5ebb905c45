#include "ui/background/scenery.h"

#include "platform/engine/canvas/view.h"
#include "platform/engine/services/screen.h"
#include "support/engine/canvas_test.h"
#include "ui/background/background_manager.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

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
    const Rect felt = home.FindDescendant("Scenery").FindDescendant("Backdrop").WorldRect();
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

// A screen kept clear of the banner keeps its room while the banner is awaited (at its first
// height): its backdrop, home's felt or a screen's own picture, still reaches the window's foot
// under that room, which shows it rather than the bare window. Home's cards keep above it.
TEST_F(Scenery, TheBackdropReachesUnderTheBannersRoomToTheWindowsFoot) {
  const Node home = Instantiate([](Node panel) {
    const auto frame = kit::PanelFrame(panel, {.bar = false, .visible = true});
    frame.screen.Add<NewContainerManager>();
    AddScenery(frame.screen);
  });
  const Node pictured = Instantiate([](Node panel) {
    const auto frame =
        kit::PanelFrame(panel, {.title = "Home_Play", .backdrop = "ui/backdrop", .visible = true});
    frame.screen.Add<NewContainerManager>();
  });
  const float before = NewContainerManager::BannerHeight();
  NewContainerManager::SetBannerHeight(NewContainerManager::editorFallback);
  for (const Vector2 window : {Vector2{450, 800}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
    Screen::Resize(window);
    StepSeconds(0.5);
    const std::string size = Format("{0}x{1}", window.x, window.y);
    const Rect seen = View::WorldRect();
    const float room = NewContainerManager::ScaledBannerHeight();
    ASSERT_GT(room, 100) << size;
    EXPECT_NEAR(home.FindDescendant("Body").WorldRect().y, seen.y + room, 1) << size;
    for (const Node& picture : {home.FindDescendant("Scenery"), pictured}) {
      const Rect backdrop = picture.FindDescendant("Backdrop").WorldRect();
      EXPECT_LE(backdrop.y, seen.y + 0.5f) << size << ", " << picture.Name() << ": its foot at "
                                           << backdrop.y << ", the window's " << seen.y;
      EXPECT_TRUE(backdrop.x <= seen.x && backdrop.XMax() >= seen.XMax() &&
                  backdrop.YMax() >= seen.YMax())
          << size << ", " << picture.Name();
    }
    EXPECT_NEAR(home.FindDescendant("Left").WorldRect().y, seen.y + room, 1) << size;
  }
  NewContainerManager::SetBannerHeight(before);
}

}  // namespace
}  // namespace tresk::ui
