#pragma once

#include "ui/snap/snapped_scroll.h"

namespace tresk::ui {

/// A fling faster than `threshold` units a second carries the row that many elements on.
struct SnappThreshold {
  float threshold = 0;
  float elementsToSnap = 0;
};

/// A horizontal scroll view over a row of equally wide elements, which always rests on one.
/// Call `Init` once the row is filled. The content's anchor and pivot are on its left edge.
class SnappedScrollRect : public ScrollRect, public IHoverHandler {
 public:
  SnappedScrollRect();

  /// Seconds for each half element of a fling.
  float m_snapDurationPerElement = 0;
  /// The first that applies counts.
  List<SnappThreshold> snapThresholds{{1500, 2}, {600, 0.5f}};
  bool m_autoInitialization = false;
  /// Pads `horiz` so that the selected element is in the middle, rather than at the left.
  bool centerElements = false;
  Handle<LinearLayoutGroup> horiz;

  SnappedScrollCenterEvent onSnapInitiated;
  SnappedScrollCenterEvent onSnapCompleted;
  /// With the place, in elements, that a released row is heading for.
  Action<float> onEndDrag;

  void Init(float elementWidth, float elementSpacing, int elementsCont);
  void CenterElements(float elementWidth);
  /// 0 until a snap has completed.
  int SelectedElement() const { return selectedElement_.ValueOr(0); }

  void SnapToNext() { SnapBy(1); }
  void SnapToPrevious() { SnapBy(-1); }
  /// A hidden row does it when it is next shown.
  void DOAutoScrollTo(int index, float duration, float delay = 0, Action<> onComplete = {});

  void OnEnable() override;
  void Start() override;
  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;

 protected:
  virtual void OnSnapCompleted();
  bool IsMovedByCode() const override;

 private:
  struct AutoScroll {
    int index;
    float duration;
    float delay;
    Action<> onComplete;
  };

  void SnapBy(int elements);
  Routine AutoScrollToCoroutine(AutoScroll request);
  void OnSnapInitiated() { Announce(onSnapInitiated); }
  void Announce(const SnappedScrollCenterEvent& event) const;
  float AddForceImpulse() const;
  float RoundOff(float value) const;
  void EndDragSnap();
  float RowLength() const { return pitch_ * static_cast<float>(count_); }

  float pitch_ = 0;
  int count_ = 0;
  Optional<int> selectedElement_;
  bool animating_ = false;
  bool animationInterrupted_ = false;
  bool hasStarted_ = false;
  List<AutoScroll> onEnableActions_;
};

}  // namespace tresk::ui
