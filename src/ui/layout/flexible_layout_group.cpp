/*
 * Breaks children into lines along the start axis and stacks the lines along the other. The
 * calculating pass fills `lines_`: `BuildLines` decides which child goes where and sums sizes
 * along each line, and `MeasureAcross` finds how thick each line is. `SetLayout` then reads those
 * totals to place children, so an axis must be calculated before it is set. `GetChildSizes` serves
 * both passes, which keeps measuring and placing in agreement.
 */
#include "ui/layout/flexible_layout_group.h"

namespace tresk::ui {

bool FlexibleLayoutGroup::Controls(int axis) const {
  return axis == 0 ? settings_.childControlWidth : settings_.childControlHeight;
}

LayoutSizes FlexibleLayoutGroup::GetChildSizes(const Node& child, int axis) const {
  const float own = child.SizeDelta()[axis];
  // A child whose size is not controlled reports its own size as both minimum and preferred, so it
  // neither shrinks nor grows.
  LayoutSizes sizes = Controls(axis) ? Layout::Sizes(child, axis) : LayoutSizes{own, own, 0};
  if (axis == 0 ? settings_.childForceExpandWidth : settings_.childForceExpandHeight) {
    // Forced expansion gives at least one share of spare room; a child that asks for more keeps
    // its larger share.
    sizes.flexible = std::max(sizes.flexible, 1.f);
  }
  return sizes;
}

void FlexibleLayoutGroup::CalculateAlongAxis(int axis) {
  axis == settings_.StartAxis ? BuildLines(axis) : MeasureAcross(axis);
}

void FlexibleLayoutGroup::BuildLines(int axis) {
  // The old lines are kept for the comparison at the end.
  const List<Line> before = std::exchange(lines_, {});
  const float spacing = settings_.spacing[axis];
  // Half a unit of slack keeps rounding from wrapping a child that just fits.
  const float limit = GetNode().Size()[axis] + 0.5f;
  float position = 0;
  const auto openLine = [&] {
    position = StartPadding(axis);
    lines_.Add({});
    lines_.Last().totals[axis] = {TotalPadding(axis), TotalPadding(axis), 0};
  };
  openLine();
  for (const Node& child : LaidOutChildren()) {
    const LayoutSizes sizes = GetChildSizes(child, axis);
    const float extent = std::max(sizes.min, sizes.preferred);
    if (position + extent > limit) openLine();
    Line& line = lines_.Last();
    // Spacing stands between children, so the first of a line adds none.
    const float gap = line.rectChildren.IsEmpty() ? 0 : spacing;
    line.totals[axis].min += gap + sizes.min;
    line.totals[axis].preferred += gap + extent;
    line.totals[axis].flexible += sizes.flexible;
    line.rectChildren.Add(child);
    position += extent + spacing;
  }
  SetLayoutInput(axis, lines_.Last().totals[axis]);
  // Widths were set from the columns of the pass before; one more pass is due only if those
  // changed.
  if (axis == 1 && before.Select(&Line::rectChildren) != lines_.Select(&Line::rectChildren)) {
    Layout::MarkDirtyNextFrame(GetNode());
  }
}

void FlexibleLayoutGroup::MeasureAcross(int axis) {
  LayoutSizes total{TotalPadding(axis), TotalPadding(axis), 0};
  for (Line& line : lines_) {
    // The lines may date from an earlier pass, so children since destroyed or moved to another
    // parent are dropped before they are measured.
    line.rectChildren.RemoveAll(
        [this](const Node& child) { return !child || child.Parent() != GetNode(); });
    // Starts from zero each time, because the same lines can be measured more than once.
    LayoutSizes& largest = line.totals[axis] = {0, 0, 0};
    for (const Node& child : line.rectChildren) {
      const LayoutSizes sizes = GetChildSizes(child, axis);
      largest = {std::max(largest.min, sizes.min), std::max(largest.preferred, sizes.preferred),
                 std::max(largest.flexible, sizes.flexible)};
    }
    total = {total.min + largest.min, total.preferred + largest.preferred,
             total.flexible + largest.flexible};
  }
  total.preferred = std::max(total.min, total.preferred);
  SetLayoutInput(axis, total);
}

void FlexibleLayoutGroup::SetLayout(int axis) {
  if (axis != settings_.StartAxis) return PlaceAcross(axis);
  for (const Line& line : lines_) PlaceAlong(line, axis);
}

float FlexibleLayoutGroup::PlaceInCell(const Node& child, int axis, float position,
                                       float size) const {
  // An uncontrolled child keeps its size and is aligned in the cell: 60 wide in a cell of 100 at
  // 20, with an alignment of 0.5, it stands at 40. The size taken is returned so that
  // `PlaceAcross` can advance by it.
  const float taken = Controls(axis) ? size : child.SizeDelta()[axis];
  SetChildAlongAxis(child, axis, position + AlignmentOnAxis(axis) * (size - taken), taken);
  return taken;
}

void FlexibleLayoutGroup::PlaceAlong(const Line& line, int axis) const {
  const float room = GetNode().Size()[axis];
  const auto [min, preferred, flexible] = line.totals[axis];
  const float spare = std::max(room - preferred, 0.f);
  // Short of the preferred total, children shrink together: with a minimum of 100, a preferred 200
  // and a room of 150, each gets the size halfway between its own two. The totals include the
  // padding, so they are compared with the whole room.
  const float towardsPreferred = InverseLerp(min, preferred, room);
  const float perShare = flexible > 0 ? spare / flexible : 0;
  // Spare room goes to flexible children if there are any; otherwise it shifts the whole line by
  // the alignment.
  float position = StartPadding(axis) + (flexible == 0 ? spare * AlignmentOnAxis(axis) : 0);
  for (const Node& child : line.rectChildren) {
    const LayoutSizes sizes = GetChildSizes(child, axis);
    const float size =
        Lerp(sizes.min, sizes.preferred, towardsPreferred) + perShare * sizes.flexible;
    PlaceInCell(child, axis, position, size);
    position += size + settings_.spacing[axis];
  }
}

void FlexibleLayoutGroup::PlaceAcross(int axis) {
  const float room = GetNode().Size()[axis];
  const float inner = room - TotalPadding(axis);
  const LayoutSizes total = GetLayoutSizes(axis);
  const float required =
      std::min(std::max(inner, total.min), total.flexible > 0 ? room : total.preferred);
  const float offset = StartOffset(axis, required);
  float used = 0;
  for (const Line& line : lines_) {
    const LayoutSizes& wanted = line.totals[axis];
    // Three lines of flexible 1 in an inner room of 300 are capped at 100 each; an inflexible line
    // is capped at its preferred size, and neither may pass what the earlier lines left.
    const float cap =
        std::min(wanted.flexible > 0 ? inner / total.flexible : wanted.preferred, inner - used);
    // A line whose minimum exceeds the whole inner room takes that minimum and overflows.
    const float size = inner < wanted.min ? wanted.min : std::min(inner, cap);
    float extent = 0;
    for (const Node& child : line.rectChildren) {
      extent = std::max(extent, PlaceInCell(child, axis, offset + used, size));
    }
    // Advances by the largest size a child took, which differs from the cell's where sizes are not
    // controlled.
    used += extent + settings_.spacing[axis];
  }
}

}  // namespace tresk::ui
