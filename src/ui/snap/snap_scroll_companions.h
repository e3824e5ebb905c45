#pragma once

#include "ui/scroll/scroll_position_lerp.h"
#include "ui/snap/overlays.h"
#include "ui/snap/snap_scroll.h"

namespace tresk {
class LayoutElement;
}

namespace tresk::ui {

/// On an element of a `SnapScroll`: takes its listeners to 1 when it is centred, and back to 0.
class SnapScrollCenteringLerp : public LerpDriver {
 public:
  Handle<SnapScroll> snapScroll;
  float duration = 0.25f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void AnimateIfMine(const Node& element, float to);
  Routine AnimateMe(float animationFrom, float animationTo);
};

/// The page dots and the two arrows of a `SnapScroll`. Subscribe it to `ElementCentered`.
class SnapScrollDots : public Component {
 public:
  Handle<SnapScroll> snapScroll;
  /// Only that of the centred element is shown.
  List<Node> dots;
  Node leftArrow;
  Node rightArrow;

  void OnElementCentered(int elementIndex, Node element = {});
  void ScrollLeft() { ScrollBy(-1); }
  void ScrollRight() { ScrollBy(1); }

  void OnEnable() override { OnElementCentered(centeredElement_); }

 private:
  void ScrollBy(int elements);

  int centeredElement_ = 0;
};

/// On a row of shortcuts, one for each element of a `SnapScroll`: widens that of the element in the
/// middle, and slides a highlight behind it.
class SnapShortcut : public Component {
 public:
  Handle<SnapScroll> reference;
  Node handle;
  List<Node> referenceElements;
  /// Each has a `LayoutElement`.
  List<Node> localElements;
  AnimationCurve centeringAnimationCurve = AnimationCurve::EaseInOut();
  float centeringSpeed = 10;
  float expandedFlexibleWidth = 1.5f;

  /// For -1 the highlight folds up: to its right edge when `direction` is positive.
  void CenterOn(int element, int direction, bool instant);
  void ShortcutSelected(int element);

  void Awake() override { helpersContainer_ = GenerateHelpers(); }
  void Update() override;

 private:
  struct Look {
    List<float> widths;
    Vector2 anchorMin;
    Vector2 anchorMax;
  };

  /// An invisible twin of the row, which shows where each shortcut will come to rest.
  Node GenerateHelpers();
  Look CurrentLook() const;
  Look FinalLook(int element, int direction);
  void Show(const Look& from, const Look& to, float share);
  Routine CenterOnAnimation(Look from, Look to);

  Node helpersContainer_;
  Node lastCentered_;
  RoutineHandle centering_;
};

/// Draws the centred element of a `SnapScroll` over its neighbours. Subscribe it to both events.
class IsoScroll : public Component {
 public:
  Handle<SnapScroll> snapScroll;

  void OnElementCentered(int, Node elementRT) {
    front_.Show(elementRT, snapScroll->Scroll().Viewport());
  }
  void OnElementUncentered(int, Node) { front_.Clear(); }

 private:
  FrontCopy front_;
};

}  // namespace tresk::ui
