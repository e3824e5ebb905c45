/*
 * Breaks a list of children into columns by the group's height. Widths come before heights in a
 * layout, yet depend on where the columns break, so the width pass works with the heights left by
 * the previous layout and keeps its breaks in `measured_`. The height pass breaks the columns
 * afresh and asks for another layout if they differ.
 */
#include "platform/engine/layout/wrap_column_layout_group.h"

#include <algorithm>

namespace tresk {

std::vector<std::size_t> WrapColumnLayoutGroup::Columns() const {
  const std::vector<Node>& children = LaidOutChildren();
  const float room = GetNode().Size().y - TotalPadding(1);
  std::vector<std::size_t> starts;
  float used = 0;
  bool filled = false;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const float height = Layout::PreferredSize(children[i], 1);
    // The first column starts at child 0 even if that child has no height, so that every child
    // belongs to a column.
    if (starts.empty()) starts.push_back(i);
    // A child with nothing to show, as one whose content is hidden, takes no place in a column.
    if (height <= 0) continue;
    // With room 100, spacing 10 and heights 40, 50 and 30, the first two use exactly 100 and the
    // third starts a column: the result is {0, 2}. The half unit absorbs rounding, and `filled`
    // keeps a child taller than the room from leaving an empty column before it.
    if (filled && used + spacing_ + height > room + 0.5f) {
      starts.push_back(i);
      used = height;
    } else {
      used = filled ? used + spacing_ + height : height;
    }
    filled = true;
  }
  return starts;
}

void WrapColumnLayoutGroup::CalculateAlongAxis(int axis) {
  const std::vector<Node>& children = LaidOutChildren();
  if (axis == 1) {
    float tallest = 0;
    float all = 0;
    int shown = 0;
    for (const Node& child : children) {
      const float height = Layout::PreferredSize(child, 1);
      if (height <= 0) continue;
      tallest = std::max(tallest, height);
      all += height;
      ++shown;
    }
    if (shown > 0) all += spacing_ * static_cast<float>(shown - 1);
    // The preferred height is that of a single column, with gaps just between children that have a
    // height.
    SetLayoutInput(1, {TotalPadding(1) + tallest, TotalPadding(1) + all, 0});
    return;
  }
  measured_ = Columns();
  float width = 0;
  for (std::size_t column = 0; column < measured_.size(); ++column) {
    const std::size_t end = column + 1 < measured_.size() ? measured_[column + 1] : children.size();
    float widest = 0;
    for (std::size_t i = measured_[column]; i < end; ++i) {
      widest = std::max(widest, Layout::PreferredSize(children[i], 0));
    }
    width += widest + (column > 0 ? spacing_ : 0);
  }
  width += TotalPadding(0);
  SetLayoutInput(0, {width, width, 0});
}

void WrapColumnLayoutGroup::SetLayout(int axis) {
  const std::vector<Node>& children = LaidOutChildren();
  if (children.empty()) return;
  // Widths were measured on the height of the last layout: when the parent has given another
  // since, the columns fall differently and the widths are measured again.
  const std::vector<std::size_t> starts = axis == 0 ? measured_ : Columns();
  // The x positions already set follow the old breaks. The request waits for the next frame
  // because this group is still being laid out and `MarkDirty` would be ignored.
  if (axis == 1 && starts != measured_) Layout::MarkDirtyNextFrame(GetNode());
  float x = StartPadding(0);
  for (std::size_t column = 0; column < starts.size(); ++column) {
    const std::size_t end = column + 1 < starts.size() ? starts[column + 1] : children.size();
    float widest = 0;
    float y = StartPadding(1);
    for (std::size_t i = starts[column]; i < end; ++i) {
      const float size = Layout::PreferredSize(children[i], axis);
      SetChildAlongAxis(children[i], axis, axis == 0 ? x : y, size);
      widest = std::max(widest, Layout::PreferredSize(children[i], 0));
      // `y` is used in the height pass alone, where `size` is the height. A child without height
      // adds no gap either.
      if (Layout::PreferredSize(children[i], 1) > 0) y += size + spacing_;
    }
    x += widest + spacing_;
  }
}

}  // namespace tresk
