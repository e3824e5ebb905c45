/*
 * Checks which nodes a touch reaches on canvases, given their cameras, sorting, groups, masks and
 * transforms. Tests place square targets of side 100 and compare the string that Hits builds from
 * the names under a point, topmost first, so "BA" means that B covers A. Points are given in world
 * units and converted to screen positions before the hit test.
 */
#include "platform/engine/canvas/camera.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/canvas/mask.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/engine/services/screen.h"
#include "support/engine/canvas_test.h"

namespace tresk {
namespace {

class Canvases : public CanvasTest {
 public:
  Node Target(std::string name, Vector2 offset = {}, Node parent = {}) const {
    const Node node = Box(std::move(name), offset, {100, 100}, parent);
    node.Add<Image>();
    return node;
  }

  static std::string Hits(Vector2 point = {}) {
    std::string names;
    for (const Node& hit : HitTestAll(View::WorldToScreen(point))) names += hit.Name();
    return names;
  }
};

TEST_F(Canvases, TheReferenceAreaFitsEveryScreen) {
  // The smaller of width / 720 and height / 1280 sets the scale, and the other side grows. For
  // 1080 by 2400 that is 1.5 rather than 1.875, giving 720 by 1600; for 768 by 1024 it is 0.8,
  // giving 960 by 1280.
  const std::pair<Vector2, Vector2> cases[] = {
      {{450, 800}, {720, 1280}}, {{1080, 2400}, {720, 1600}}, {{768, 1024}, {960, 1280}}};
  for (const auto& [screen, size] : cases) {
    Screen::Resize(screen);
    Step();
    EXPECT_LT(Distance(canvas.Size(), size), 0.01f);
    EXPECT_LT(Distance(View::WorldToScreen(canvas.WorldRect()).Max(), screen), 0.01f);
  }
}

TEST_F(Canvases, ACanvasFillsItsCamerasViewportWhileThatIsEnabled) {
  auto& camera = Node::Create("Camera").Add<Camera>();
  // The upper half of the screen, so what lies at the canvas's centre shows a quarter of the
  // height above the middle: 320 of 1280.
  camera.viewport = {0, 0.5f, 1, 0.5f};
  canvas.Get<Canvas>()->worldCamera = camera;
  Target("A");
  Step();
  EXPECT_EQ(Hits({0, 320}), "A");
  camera.SetEnabled(false);
  EXPECT_EQ(Hits({0, 320}), "");
  EXPECT_FALSE(Camera::Main());
}

TEST_F(Canvases, OrderGoesByLayerThenOrderThenDepthThenTree) {
  const Node a = Target("A");
  Target("B");
  auto& inner = a.Add<Canvas>(Sorting{"Default", 1});
  // Order 1 has no effect until overrideSorting is set; till then the later sibling lies on top.
  EXPECT_EQ(Hits(), "BA");
  inner.overrideSorting = true;
  EXPECT_EQ(Hits(), "AB");

  const Node card = Node::Create("S");
  auto& sprite = card.Add<SpriteRenderer>(Sprite::Load("match/cards/back"));
  sprite.raycastTarget = true;
  EXPECT_EQ(Hits(), "ASB");
  // A larger z lies farther away, so the sprite drops behind B, whose layer and order it shares.
  card.SetPosition({0, 0, 1});
  EXPECT_EQ(Hits(), "ABS");
  // The layer is compared first, so even an order of -5 in Cards beats order 1 in Default.
  sprite.sorting = {"Cards", -5};
  EXPECT_EQ(Hits(), "SAB");
}

TEST_F(Canvases, GroupsAndCanvasesDecideWhatTakesTouches) {
  const Node outer = Target("A");
  const Node inner = Target("B", {}, outer);
  auto& group = outer.Add<CanvasGroup>(0);
  // A group with alpha 0 draws nothing but still takes touches.
  EXPECT_EQ(Hits(), "BA");
  EXPECT_TRUE(VisibleGraphics().IsEmpty());

  group.blocksRaycasts = group.interactable = false;
  EXPECT_EQ(Hits(), "");
  EXPECT_FALSE(IsInteractable(inner));

  inner.Add<CanvasGroup>(0.5f).ignoreParentGroups = true;
  EXPECT_EQ(Hits(), "B");
  EXPECT_TRUE(IsInteractable(inner));
  // Multiplied with the outer group's 0, the alpha would be 0 too.
  EXPECT_EQ(GroupAlpha(inner), 0.5f);

  inner.Add<Canvas>().receivesTouches = false;
  EXPECT_EQ(Hits(), "");
}

TEST_F(Canvases, MasksCutTouchesExceptOnACanvasThatOverridesSorting) {
  const Node window = Box("Window", {}, {100, 100});
  window.Add<RectMask>();
  const Node row = Target("A", {60, 0}, window);
  EXPECT_EQ(Hits({40, 0}), "A");
  EXPECT_EQ(Hits({70, 0}), "");
  // The window spans -50 to 50 and the row 10 to 110, so 40 units of the row remain visible.
  EXPECT_EQ(VisibleGraphics()[0].screenRect.width, 40);

  row.Add<Canvas>().overrideSorting = true;
  EXPECT_EQ(Hits({70, 0}), "A");
}

TEST_F(Canvases, TouchesFollowRotationAndScale) {
  const Node node = Target("A");
  node.SetLocalRotation(45);
  // Turned by 45 degrees, the square reaches 50 × √2, about 70.7, along the axis, but only 50
  // along the diagonal, where {45, 45} lies about 63.6 out.
  EXPECT_EQ(Hits({65, 0}), "A");
  EXPECT_EQ(Hits({45, 45}), "");
  // A scale of zero cannot be inverted, and must not make far points count as hits.
  node.SetLocalScale(0);
  EXPECT_EQ(Hits({300, 300}), "");
}

}  // namespace
}  // namespace tresk
