#pragma once

#include <cstdint>

#include "foundation/device/orientation.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/scroll/scroll_rect.h"

namespace tresk {
class Graphic;
class LinearLayoutGroup;
}  // namespace tresk

namespace tresk::ui {

/// With an element's index and its object.
using SnapScrollCenterEvent = Event<int, Node>;

/// Makes the `ScrollRect` on its object a carousel of equal elements: the content's children that
/// have a `LayoutElement`. It ignores requests until `IsReady`, two frames after it is enabled.
class SnapScroll : public Component, public IDragHandler {
 public:
  enum class ScrollLayout { HORIZONTAL, VERTICAL };

  /// Which ends are padded.
  ScrollLayout scrollLayout = ScrollLayout::HORIZONTAL;
  bool ignoreDisabledElements = false;
  /// The change of normalized position below which a fling counts as over.
  float waitInertia = 0.01f;
  /// Glides a second.
  float centeringSpeed = 10;
  AnimationCurve centeringAnimationCurve = AnimationCurve::EaseInOut();
  Node autoCenterOnEnable;
  bool autoCenterOnEnableInstant = false;

  bool enableScaling = false;
  bool scaleDownOnUncenter = true;
  float focusedPortraitScale = 1;
  float focusedLandscapeScale = 0.85f;
  float unfocusedPortraitScale = 0.85f;
  float unfocusedLandscapeScale = 0.85f;
  float scalingDuration = 0.25f;

  bool IsReady = false;
  SnapScrollCenterEvent ElementCentered;
  SnapScrollCenterEvent ElementUncentered;

  ScrollRect& Scroll();
  Node ScrollContent() { return Scroll().content; }
  Handle<LinearLayoutGroup> ContentLayout();
  /// Found once; call `ResetScrollElements` after adding some.
  const List<Node>& ScrollElements();
  void ResetScrollElements();
  /// Has the content padded again in this frame.
  void SetDirty() { isDirty_ = true; }
  void SetPadding();

  /// An inactive element gives way to the last one chosen, or to the first active one.
  void CenterOn(int element, bool instant = false);
  void CenterOn(const Node& transform, bool instant = false) {
    CenterOn(transform.SiblingIndex(), instant);
  }
  /// Once the fling has died down.
  void CenterOnClosest();
  /// -1 while none is.
  int GetLastCenteredElement() const { return lastCenteredElement_; }
  void Scale(const Node& rt, float target, float duration);

  /// Axis 0 is x. These give -1, or an empty object, when no element is active.
  int GetCenterElement(int axis);
  int GetCenterElement(int axis, float& distance);
  Node GetCenterElementNode(int axis) { return ElementAt(GetCenterElement(axis)); }
  int GetFirstActiveIndex();
  int GetLastActiveIndex();
  int GetActiveCount();
  int GetActiveIndex(int childIndex);
  int ScrollAxis() { return Scroll().horizontal ? 0 : 1; }
  float GetNormalizedScrollPosition(int element);
  Vector2 GetCenteredPosition(int element);
  float GetElementDistanceFromCenter(int axis, int element);

  virtual void OnOrientationChangedOneFrameAgo(const OrientationChangedEventArgs& e);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 protected:
  virtual void OnElementsInited() {}
  virtual Routine GetReady();
  virtual void OnElementCentered(int elementIndex, Node element);
  virtual void OnElementUncentered(int elementIndex, Node element);

  Node currentFocus_;

 private:
  Node ElementAt(int index) { return ScrollElements().At(index).ValueOrDefault(); }
  void StopMoving();
  void MoveTo(Vector2 normalizedPosition);
  void Uncenter();
  void AnnounceCentered();
  float ScaleFor(bool focused) const;
  Routine CenterOnAnimation(Vector2 targetNormalizedPosition);
  Routine WaitInertiaAndCenterOnClosest();
  Routine ScaleAnimation(Node rt, float target, float duration);

  Handle<ScrollRect> scroll_;
  List<Node> scrollElements_;
  RoutineHandle waitingInertia_;
  RoutineHandle centering_;
  OrderedMap<std::uint64_t, RoutineHandle> scalingCoroutines_;
  int lastCenteredElement_ = -1;
  int centeredOnBeginDrag_ = -1;
  int lastActiveElementSelected_ = -1;
  bool everCentered_ = false;
  bool isDirty_ = false;
  Vector2 lastMove_;
  std::int64_t lastMoveFrame_ = 0;
};

/// A `SnapScroll` in which a tap on an element at the side centres it, instead of reaching it.
class AutoCenterSnapScroll : public SnapScroll {
 public:
  bool autoCenterPortrait = true;
  bool autoCenterLandscape = false;
  /// Where taps do not centre, it shows the middle of its content and does not snap.
  bool keepCenteredIfNotAuto = false;

  void Init();
  bool ShouldEnable(ScreenOrientation orientation) const;
  void OnOrientationChangedOneFrameAgo(const OrientationChangedEventArgs& e) override;

 protected:
  void OnElementsInited() override { Init(); }
  Routine GetReady() override;
  void OnElementCentered(int elementIndex, Node element) override;
  void OnElementUncentered(int elementIndex, Node element) override;

 private:
  void SetCatchesTaps(const Node& element, bool catches);

  List<Handle<Graphic>> buttonColliders_;
};

}  // namespace tresk::ui
