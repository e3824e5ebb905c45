#pragma once

#include "platform/engine/layout/layout.h"

namespace tresk {

/// The base of the components that lay out their object's children. A subclass measures in
/// `CalculateAlongAxis`, ending with `SetLayoutInput`, and places the children in `SetLayout`.
/// Positions count from the group's left or top edge.
class LayoutGroup : public LayoutBehaviour, public ILayoutElement, public ILayoutController {
 public:
  const Insets& Padding() const { return padding_; }
  void SetPadding(Insets padding) { Change(padding_, padding); }
  /// Where the children gather when there is room to spare: one of the `anchor` points.
  Vector2 ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(Vector2 alignment) { Change(childAlignment_, alignment); }

  void CalculateLayoutInput(int axis) final;
  LayoutSizes GetLayoutSizes(int axis) final { return input_[axis]; }
  void OnChildrenChanged() override { SetDirty(); }

 protected:
  explicit LayoutGroup(Insets padding = {}, Vector2 childAlignment = anchor::kTopLeft)
      : padding_(padding), childAlignment_(childAlignment) {}

  virtual void CalculateAlongAxis(int axis) = 0;
  void SetLayoutInput(int axis, LayoutSizes sizes) { input_[axis] = sizes; }

  /// The active children that do not ignore layout.
  const std::vector<Node>& LaidOutChildren() const { return children_; }
  /// 0 at the left or top, 1 at the right or bottom.
  float AlignmentOnAxis(int axis) const;
  float StartPadding(int axis) const { return axis == 0 ? padding_.left : padding_.top; }
  float TotalPadding(int axis) const;
  /// Where content of that size, without the padding, starts once it is aligned.
  float StartOffset(int axis, float contentSize) const;

  static void SetChildAlongAxis(const Node& child, int axis, float position);
  static void SetChildAlongAxis(const Node& child, int axis, float position, float size);

 private:
  Insets padding_;
  Vector2 childAlignment_;
  LayoutSizes input_[2];
  std::vector<Node> children_;
};

}  // namespace tresk
