/*
 * Drags an overlay button into a corner of a portrait screen, turns the screen and checks that the
 * button keeps to that corner. The fixture builds the overlay by hand, and the margins are
 * measured from the current world rects at each call, so the same checks serve both orientations.
 */
#include "devtools/qa/qa_plendo_manager.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/screen.h"
#include "support/engine/touch_test.h"
#include "ui/kit/kit.h"

namespace tresk::devtools {
namespace {

class BugButton : public TouchTest {
 protected:
  BugButton() {
    // Set before the canvas exists, so that the first layout is already portrait.
    Screen::Resize({720, 1280});
    const Node root = Node::Create("Overlay");
    root.Add<Canvas>();
    auto& manager = root.Add<QAPlendoManager>();
    const auto layer = kit::Layer(root, "Layer");
    layer.node.Add<RotationChangeCatcher>().qaManager = manager;
    button = kit::Area(layer, "QAButton", {96, 96}).node;
    kit::Tappable(button);
    button.Add<DraggableButton>();
    Step();
  }

  /// How far it lies inside the screen's edges.
  Insets Margins() const {
    const Rect screen = button.Parent().WorldRect();
    const Rect own = button.WorldRect();
    // World y grows upwards, so the top margin is measured between the two YMax values. A margin
    // of 0 means that the button touches that edge.
    return {.left = own.x - screen.x,
            .right = screen.XMax() - own.XMax(),
            .top = screen.YMax() - own.YMax(),
            .bottom = own.y - screen.y};
  }

  Node button;
};

TEST_F(BugButton, StopsAtTheEdgeAndStaysInTheCornerWhenTheScreenTurns) {
  const Rect middle = button.WorldRect();
  EXPECT_NEAR(middle.Center().x, 0, 1) << "a first start puts it in the middle";
  EXPECT_NEAR(middle.Center().y, 0, 1);

  Press(middle.Center());
  // Farther than the screen reaches, so only the edges can stop the button.
  Slide({2000, 2000});
  Release();
  Step();
  EXPECT_NEAR(Margins().right, 0, 1) << "stopped half its size from the edge";
  EXPECT_NEAR(Margins().top, 0, 1);
  // 1 at the right edge of a screen 720 wide: the stored value is a share, not a pixel position.
  EXPECT_NEAR(Preferences::GetFloat(DraggableButton::kX), 1, 0.01);

  Screen::Resize({1280, 720});
  Step();
  Step();
  EXPECT_NEAR(Margins().right, 0, 1) << "still in the top right corner";
  EXPECT_NEAR(Margins().top, 0, 1);
}

}  // namespace
}  // namespace tresk::devtools
