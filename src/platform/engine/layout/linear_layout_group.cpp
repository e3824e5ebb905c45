/*
 * Measures and places children in a row or column. `CalculateAlongAxis` totals what the children
 * ask for, and `SetLayout` later divides the group's real size by those totals, so an axis must be
 * measured before it is set. Both go through `ChildSizes`, which keeps the totals and the
 * individual sizes consistent.
 */
#include "platform/engine/layout/linear_layout_group.h"

namespace tresk {

LinearLayout LinearLayoutGroup::Settings() const {
  LinearLayout settings = settings_;
  // Padding and alignment are kept by the base class and can change there on their own, so the
  // copies in `settings_` may be out of date.
  settings.padding = Padding();
  settings.alignment = ChildAlignment();
  return settings;
}

void LinearLayoutGroup::Configure(const LinearLayout& settings) {
  SetPadding(settings.padding);
  SetChildAlignment(settings.alignment);
  Change(settings_, settings);
}

void LinearLayoutGroup::CalculateAlongAxis(int axis) {
  LayoutSizes total{0, 0, 0};
  const bool along = axis == mainAxis_;
  // Along the main axis the children add up; across it the largest one decides.
  const auto join = [along](float a, float b) { return along ? a + b : std::max(a, b); };
  for (const Node& child : LaidOutChildren()) {
    const LayoutSizes sizes = ChildSizes(child, axis);
    total = {join(total.min, sizes.min), join(total.preferred, sizes.preferred),
             join(total.flexible, sizes.flexible)};
  }
  // The cast comes before the subtraction, so that an empty group gives -1, raised to 0, and not a
  // wrapped unsigned number.
  const float gaps = along ? std::max(static_cast<float>(LaidOutChildren().size()) - 1, 0.f) : 0;
  const float extra = TotalPadding(axis) + gaps * settings_.spacing;
  SetLayoutInput(axis, {total.min + extra, total.preferred + extra, total.flexible});
}

void LinearLayoutGroup::SetLayout(int axis) { axis == mainAxis_ ? SetMainAxis() : SetCrossAxis(); }

bool LinearLayoutGroup::Controls(int axis) const {
  return axis == 0 ? settings_.controlWidth : settings_.controlHeight;
}

LayoutSizes LinearLayoutGroup::ChildSizes(const Node& child, int axis) const {
  const float own = child.SizeDelta()[axis];
  // A child whose size is not controlled counts with its present size as both minimum and
  // preferred, so it cannot shrink.
  LayoutSizes sizes = Controls(axis) ? Layout::Sizes(child, axis) : LayoutSizes{own, own, 0};
  if (axis == 0 ? settings_.expandWidth : settings_.expandHeight) {
    sizes.flexible = std::max(sizes.flexible, 1.f);
  }
  return sizes;
}

void LinearLayoutGroup::PlaceInCell(const Node& child, int axis, float position, float size) const {
  if (Controls(axis)) return SetChildAlongAxis(child, axis, position, size);
  // The child keeps its size and is aligned within its cell: a child of 60 in a cell of 100 moves
  // by 20 when centred.
  const float spare = size - child.SizeDelta()[axis];
  SetChildAlongAxis(child, axis, position + spare * AlignmentOnAxis(axis));
}

void LinearLayoutGroup::SetMainAxis() {
  const int axis = mainAxis_;
  const LayoutSizes total = GetLayoutSizes(axis);
  const float room = GetNode().Size()[axis];
  const float spare = room - total.preferred;
  // How far the children get from minimum to preferred: with totals of 100 and 200 and a room of
  // 150 it is 0.5. Padding and gaps are in both totals and in the room, so they cancel out.
  const float growth = InverseLerp(total.min, total.preferred, room);
  // Room of 300 for a preferred 200 and 2 shares gives 50 per share.
  const float perShare = spare > 0 && total.flexible > 0 ? spare / total.flexible : 0;
  // Alignment matters only when no child takes the spare room. `StartOffset` adds the padding
  // itself, so it is taken out of the total first.
  float position = spare > 0 && total.flexible == 0
                       ? StartOffset(axis, total.preferred - TotalPadding(axis))
                       : StartPadding(axis);

  const std::vector<Node>& children = LaidOutChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    const Node& child = children[settings_.reverse ? children.size() - 1 - i : i];
    const LayoutSizes sizes = ChildSizes(child, axis);
    const float size = Lerp(sizes.min, sizes.preferred, growth) + sizes.flexible * perShare;
    PlaceInCell(child, axis, position, size);
    position += size + settings_.spacing;
  }
}

void LinearLayoutGroup::SetCrossAxis() {
  const int axis = 1 - mainAxis_;
  const float room = GetNode().Size()[axis] - TotalPadding(axis);
  for (const Node& child : LaidOutChildren()) {
    const LayoutSizes sizes = ChildSizes(child, axis);
    const float wanted = sizes.flexible > 0 ? room : std::min(room, sizes.preferred);
    // The minimum wins even over the room, in which case the child overhangs the padded area as
    // the alignment has it.
    const float size = std::max(sizes.min, wanted);
    PlaceInCell(child, axis, StartOffset(axis, size), size);
  }
}

}  // namespace tresk
