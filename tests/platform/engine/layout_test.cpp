/*
 * Builds small trees of nodes with layout groups and fitters, lets a frame pass and compares sizes
 * and positions with sums done by hand. Groups place and size children, fitters size their own
 * node, and LayoutElement states what a child asks for. Changes take effect at the next Step, or
 * at once through Layout::RebuildNow. Widths are settled before heights, which is why wrapped text
 * fits in one frame while columns that depend on their height need two.
 */
#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "platform/engine/layout/wrap_column_layout_group.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"

namespace tresk {
namespace {

using Layouts = CanvasTest;

/// From the parent's top left corner, y down.
Vector2 TopLeft(Node node) {
  // World y grows upwards, so the tops are subtracted the other way round. The node must have a
  // parent.
  const Rect own = node.WorldRect();
  const Rect parent = node.Parent().WorldRect();
  return {own.x - parent.x, parent.YMax() - own.YMax()};
}

TEST_F(Layouts, RoomGoesToMinimumThenPreferredThenFlexible) {
  const Node row = Box("Row", {}, {100, 50});
  row.Add<HorizontalLayoutGroup>(
      LinearLayout{.spacing = 10, .padding = Insets::All(5), .controlWidth = true});
  const Node a = row.AddChild("A");
  const Node b = row.AddChild("B");
  a.Add<LayoutElement>(LayoutSizes{20, 100, 1});
  b.Add<LayoutElement>(LayoutSizes{40, 60, 3});

  // Padding and spacing take 20. At 50 the 30 left is below the minimums, which hold, and the row
  // overflows. At 130 the 110 left is 50 above the minimums, half of what the preferred sizes add,
  // so each child gets half its own: 20 + 40 and 40 + 10. At 260 the 80 beyond the preferred sizes
  // is shared 1 to 3.
  const std::array<float, 3> cases[] = {{50, 20, 40}, {130, 60, 50}, {260, 120, 120}};
  for (const auto& [width, first, second] : cases) {
    row.SetWidth(width);
    Step();
    EXPECT_EQ(a.Size().x, first);
    EXPECT_EQ(b.Size().x, second);
    EXPECT_EQ(TopLeft(b).x, first + 15);
  }
}

TEST_F(Layouts, InactiveAndIgnoredChildrenTakeNoRoom) {
  const Node column = Box("Column", {}, {100, 0});
  column.Add<VerticalLayoutGroup>(LinearLayout{.spacing = 10});
  column.Add<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
  for (const char* name : {"A", "B", "C"}) column.AddChild(name);
  Step();
  // Three children of the default height of 100, and two gaps of 10.
  EXPECT_EQ(column.Size().y, 320);

  column.Child(0).SetActive(false);
  column.Child(1).Add<LayoutElement>().SetIgnoreLayout(true);
  Step();
  // The gaps beside the two left out go with them, so C starts at the top.
  EXPECT_EQ(column.Size().y, 100);
  EXPECT_EQ(TopLeft(column.Child(2)).y, 0);
}

TEST_F(Layouts, WrappedTextGrowsNestedGroupsInOneFrameOrAtOnceWhileHidden) {
  const Node list = Box("List", {}, {200, 0});
  list.Add<VerticalLayoutGroup>(LinearLayout{.controlWidth = true, .expandWidth = true});
  list.Add<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
  const Node balloon = list.AddChild("Balloon");
  balloon.Add<VerticalLayoutGroup>(
      LinearLayout{.padding = Insets::All(10), .controlWidth = true, .controlHeight = true});
  balloon.Add<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
  auto& text = balloon.AddChild("Text").Add<Text>("Buongiorno a tutti", 30);
  Step();
  EXPECT_EQ(text.LineCount(), 2);
  // The padding of 20 and two lines of 36; with "Ciao" one line is left, so 56.
  EXPECT_NEAR(list.Size().y, 92, 0.01);

  list.SetActive(false);
  text.SetText("Ciao");
  Layout::RebuildNow(list);
  EXPECT_NEAR(list.Size().y, 56, 0.01);
}

TEST_F(Layouts, AGridWrapsByRoomOrByCount) {
  const Node grid = Box("Grid", {}, {340, 0});
  auto& group = grid.Add<GridLayoutGroup>(GridLayout{.cellSize = {100, 50}, .spacing = {10, 10}});
  grid.Add<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
  for (int i = 0; i < 5; ++i) grid.AddChild("Cell");
  Step();
  // Three columns take 320 of the 340, so five cells make two rows: 50 + 10 + 50. The 20 left over
  // is split, which puts the second column at 10 + 110.
  EXPECT_EQ(grid.Size().y, 110);
  EXPECT_EQ(TopLeft(grid.Child(4)), (Vector2{120, 60}));

  group.SetConstraint(GridConstraint::FixedColumnCount, 2);
  Step();
  // Two columns take 210, leaving 65 at each side, and the fifth cell starts a third row.
  EXPECT_EQ(grid.Size().y, 170);
  EXPECT_EQ(TopLeft(grid.Child(4)), (Vector2{65, 120}));
}

TEST_F(Layouts, AWrappingColumnGoesOnToTheRightWithinTheHeightItIsGiven) {
  const Node column = Box("Column", {}, {300, 200});
  column.Add<VerticalLayoutGroup>(LinearLayout{
      .spacing = 10, .alignment = anchor::kTopLeft, .controlWidth = true, .controlHeight = true});
  column.AddChild("Header").Add<LayoutElement>(LayoutSizes{50, 50, 0}, LayoutSizes{50, 50, 0});
  const Node wrap = column.AddChild("Wrap");
  wrap.Add<WrapColumnLayoutGroup>(10);
  for (int i = 0; i < 3; ++i) {
    wrap.AddChild("Cell").Add<LayoutElement>(LayoutSizes{80, 80, 0}, LayoutSizes{60, 60, 0});
  }
  // Its height, and so its columns, come from the column after its widths were measured.
  const std::array<float, 4> cases[] = {{200, 170, 90, 0}, {300, 80, 0, 140}, {150, 260, 180, 0}};
  for (const auto& [height, width, x, y] : cases) {
    column.SetHeight(height);
    // The first frame measures the width with the old height and then gives the new one; the
    // second measures with that.
    Step();
    Step();
    EXPECT_EQ(wrap.Size().x, width) << height;
    EXPECT_EQ(TopLeft(wrap.Child(2)), (Vector2{x, y})) << height;
    EXPECT_EQ(wrap.Child(2).Size(), (Vector2{80, 60}));
  }
}

TEST_F(Layouts, AnAspectFitterFollowsItsParent) {
  const Node frame = Box("Frame", {}, {200, 200});
  const Node photo = frame.AddChild("Photo");
  photo.Add<AspectRatioFitter>(AspectMode::EnvelopeParent, 2);
  Step();
  // The smallest size of ratio 2 that covers the parent: here the height decides, and at 600 by
  // 100 the width does.
  EXPECT_EQ(photo.Size(), (Vector2{400, 200}));
  frame.SetSize({600, 100});
  Step();
  EXPECT_EQ(photo.Size(), (Vector2{600, 300}));
}

TEST_F(Layouts, ACustomGroupRunsOnlyWhenDirtyOrWhenItAsks) {
  struct Counting : LayoutGroup {
    void CalculateAlongAxis(int) override {}
    void SetLayout(int axis) override {
      // A group that resizes itself during its own pass must not make itself dirty by it, or it
      // would run in every frame.
      GetNode().SetWidth(50);
      // Only the vertical axis counts, so a pass over both adds one. The first pass asks for one
      // more, in the next frame and not in this one.
      if (axis == 1 && ++passes == 1) Layout::MarkDirtyNextFrame(GetNode());
    }
    int passes = 0;
  };
  auto& group = canvas.AddChild("Group").Add<Counting>();
  Step();
  EXPECT_EQ(group.passes, 1);
  Step(5);
  EXPECT_EQ(group.passes, 2);
}

}  // namespace
}  // namespace tresk
