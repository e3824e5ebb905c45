/*
 * Lays children out as equal cells in lines. `CalculateAlongAxis` reports the room the grid asks
 * for; then `SetLayout` sizes the children on axis 0 and places them in both directions on axis 1.
 * Both rest on `Capacity`, the cells along an axis, `LinesOf`, the lines these make, and `Extent`,
 * the length they cover.
 */
#include "platform/engine/layout/grid_layout_group.h"

#include "platform/base/saturate.h"

namespace tresk {

GridLayout GridLayoutGroup::Settings() const {
  GridLayout settings = settings_;
  // The base class holds the padding and alignment in force, so the copies inside `settings_` are
  // overridden here.
  settings.padding = Padding();
  settings.alignment = ChildAlignment();
  return settings;
}

void GridLayoutGroup::Configure(const GridLayout& settings) {
  SetPadding(settings.padding);
  SetChildAlignment(settings.alignment);
  Change(settings_, settings);
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
  Change(settings_.constraint, constraint);
  Change(settings_.constraintCount, count);
}

void GridLayoutGroup::CalculateAlongAxis(int axis) {
  const auto sizeOf = [&](int cells) { return TotalPadding(axis) + Extent(axis, cells); };
  const bool flexible = settings_.constraint == GridConstraint::Flexible;
  if (flexible && axis == 0) {
    // Prefers a grid that is nearly square: 10 children ask for 4 columns, while the minimum is
    // one.
    const int square = SaturateToInt(std::ceil(std::sqrt(LaidOutChildren().size())));
    return SetLayoutInput(axis, {sizeOf(1), sizeOf(square)});
  }
  // A flexible height follows from the columns that fit the present width, so the width must be
  // set first.
  const float size = sizeOf(flexible ? LinesOf(Capacity(0)) : Capacity(axis));
  SetLayoutInput(axis, {size, size});
}

void GridLayoutGroup::SetLayout(int axis) {
  const std::vector<Node>& children = LaidOutChildren();
  if (children.empty()) return;
  // Places depend on both of the group's sizes, but heights are measured from the widths.
  if (axis == 0) {
    for (const Node& child : children) {
      child.SetAnchors(anchor::kTopLeft, anchor::kTopLeft);
      child.SetSizeDelta(settings_.cellSize);
    }
    return;
  }
  const int count = static_cast<int>(children.size());
  // No more cells than children, so three children in room for five are aligned as a line of
  // three. The bounds hold because an empty group has returned already.
  const int perLine = std::clamp(Capacity(settings_.startAxis), 1, count);
  for (int placed : {0, 1}) {
    const bool alongLine = placed == settings_.startAxis;
    const int cells = alongLine ? perLine : LinesOf(perLine);
    const bool backwards = placed == 0 ? settings_.startCorner.x > 0 : settings_.startCorner.y < 1;
    const float start = StartOffset(placed, Extent(placed, cells));
    const float step = settings_.cellSize[placed] + settings_.spacing[placed];
    for (int i = 0; i < count; ++i) {
      // With two to a line along x, child 3 of five gets column 1 and row 1; counted backwards,
      // column 1 becomes 0.
      const int cell = alongLine ? i % perLine : i / perLine;
      const auto steps = static_cast<float>(backwards ? cells - 1 - cell : cell);
      SetChildAlongAxis(children[i], placed, start + step * steps);
    }
  }
}

int GridLayoutGroup::Capacity(int axis) const {
  if (settings_.constraint != GridConstraint::Flexible) {
    const int fixedAxis = settings_.constraint == GridConstraint::FixedColumnCount ? 0 : 1;
    const int fixed = std::max(settings_.constraintCount, 1);
    return axis == fixedAxis ? fixed : LinesOf(fixed);
  }
  // One spacing is added because the last cell has none after it: a room of 320 with cells of 100
  // and spacing of 10 gives 330 / 110, so 3. The small addend below keeps rounding from losing a
  // cell that just fits.
  const float room = GetNode().Size()[axis] - TotalPadding(axis) + settings_.spacing[axis];
  const float step = settings_.cellSize[axis] + settings_.spacing[axis];
  return std::max(SaturateToInt((room + 0.001f) / step), 1);
}

int GridLayoutGroup::LinesOf(int cellsPerLine) const {
  // Rounds up: 7 children at 3 to a line make 3 lines. The divisor must be at least 1, which
  // `Capacity` and the clamp provide.
  return static_cast<int>((LaidOutChildren().size() + cellsPerLine - 1) / cellsPerLine);
}

float GridLayoutGroup::Extent(int axis, int cells) const {
  // Without this, no cells would measure minus one spacing.
  if (cells == 0) return 0;
  const float spacing = settings_.spacing[axis];
  return (settings_.cellSize[axis] + spacing) * static_cast<float>(cells) - spacing;
}

}  // namespace tresk
