#pragma once

#include <vector>

#include "platform/engine/layout/layout_group.h"

namespace tresk {

/// Puts the children top to bottom at their preferred sizes, and starts another column to the
/// right with the child that would pass the group's height. The height is the parent's to give:
/// the group asks for all its children in one column, and for no less than its tallest child.
class WrapColumnLayoutGroup : public LayoutGroup {
 public:
  explicit WrapColumnLayoutGroup(float spacing = 0)
      : LayoutGroup({}, anchor::kTopLeft), spacing_(spacing) {}

  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { Change(spacing_, spacing); }

  void SetLayout(int axis) override;
  void CopyTo(Node copy) const override {
    copy.GetOrAdd<WrapColumnLayoutGroup>().SetSpacing(spacing_);
  }

 protected:
  void CalculateAlongAxis(int axis) override;

 private:
  /// The index of the first child of each column, for the group's height as it is now.
  std::vector<std::size_t> Columns() const;

  float spacing_;
  /// The columns that the widths were measured for.
  std::vector<std::size_t> measured_;
};

}  // namespace tresk
