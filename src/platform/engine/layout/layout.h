#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {

/// What something asks for along one axis. A negative size is no opinion.
struct LayoutSizes {
  float min = -1;
  float preferred = -1;
  /// Its share of the room that is left once everything has its preferred size.
  float flexible = -1;

  bool operator==(const LayoutSizes&) const = default;
};

/// A component that has a say in its object's size. Of several, the highest priority decides, and
/// among equals the largest size.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;

  /// Runs after that of the children, and for heights after all widths are set.
  virtual void CalculateLayoutInput(int /*axis*/) {}
  virtual LayoutSizes GetLayoutSizes(int axis) = 0;
  virtual int LayoutPriority() const { return 0; }
};

/// A component that places or sizes objects. It runs before those of the children.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;

  virtual void SetLayout(int axis) = 0;
};

/// A controller that sizes its own object; it runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};

/// Lays objects out in four passes: widths are measured, then set, then heights are measured, then
/// set. What was marked dirty is laid out once, after the frame's late updates. Axis 0 is x.
class Layout {
 public:
  static void MarkDirty(Node node);
  /// For a controller that needs one more pass: a layout ignores `MarkDirty` while it runs.
  static void MarkDirtyNextFrame(Node node);
  /// Lays out the object and all below it at once, even while it is hidden.
  static void RebuildNow(Node node);
  /// The same, with the inactive objects below it too, but none of what they hide themselves: as
  /// a screen to come is painted ahead of the frames that show it.
  static void RebuildAside(Node node);
  /// Lays out at once all that is dirty.
  static void Flush();
  /// Whether something waits to be laid out, in this frame or the next.
  static bool HasWaitingWork();

  /// What the object's components ask for, as last measured; never negative.
  static LayoutSizes Sizes(Node node, int axis);
  static float MinSize(Node node, int axis) { return Sizes(node, axis).min; }
  static float PreferredSize(Node node, int axis) { return Sizes(node, axis).preferred; }
  static float FlexibleSize(Node node, int axis) { return Sizes(node, axis).flexible; }
};

/// A component whose settings shape a layout: it marks its object dirty whenever it should.
class LayoutBehaviour : public Component {
 public:
  void SetDirty();

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { Layout::MarkDirty(GetNode()); }
  void OnRectChanged() override { SetDirty(); }
  void OnParentChanged() override { SetDirty(); }

 protected:
  template <class T>
  void Change(T& setting, const T& value) {
    if (setting == value) return;
    setting = value;
    SetDirty();
  }
};

}  // namespace tresk
