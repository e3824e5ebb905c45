/*
 * Lets an object state its own width and height wishes, which `Layout::Sizes` weighs against those
 * of its other components. The setters go through `Change`, so a layout is marked dirty just when
 * a value differs.
 */
#pragma once

#include "platform/engine/layout/layout.h"

namespace tresk {

/// Overrides the sizes that its object asks of a layout, or takes the object out of it.
class LayoutElement : public LayoutBehaviour, public ILayoutElement {
 public:
  explicit LayoutElement(LayoutSizes width = {}, LayoutSizes height = {}) : sizes_{width, height} {}

  const LayoutSizes& Width() const { return sizes_[0]; }
  const LayoutSizes& Height() const { return sizes_[1]; }
  void SetWidth(LayoutSizes width) { Change(sizes_[0], width); }
  void SetHeight(LayoutSizes height) { Change(sizes_[1], height); }

  void SetMinWidth(float width) { Change(sizes_[0].min, width); }
  void SetMinHeight(float height) { Change(sizes_[1].min, height); }
  void SetPreferredWidth(float width) { Change(sizes_[0].preferred, width); }
  void SetPreferredHeight(float height) { Change(sizes_[1].preferred, height); }
  void SetFlexibleWidth(float share) { Change(sizes_[0].flexible, share); }
  void SetFlexibleHeight(float share) { Change(sizes_[1].flexible, share); }
  /// Neither more nor less than this.
  void SetFixedSize(Vector2 size) {
    // A flexible share of 0 is an opinion, unlike -1, so it also overrules a share asked for at a
    // lower priority.
    SetWidth({size.x, size.x, 0});
    SetHeight({size.y, size.y, 0});
  }

  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { Change(ignoreLayout_, ignore); }

  LayoutSizes GetLayoutSizes(int axis) override { return sizes_[axis]; }
  // Outranks the default priority of 0, even with a smaller size: a preferred 50 here beats a 200
  // at priority 0, while -1 here is skipped and leaves the 200 standing.
  int LayoutPriority() const override { return 1; }

  void CopyTo(Node copy) const override {
    auto& element = copy.GetOrAdd<LayoutElement>();
    element.SetWidth(Width());
    element.SetHeight(Height());
    element.SetIgnoreLayout(ignoreLayout_);
  }

 private:
  LayoutSizes sizes_[2];
  bool ignoreLayout_ = false;
};

}  // namespace tresk
