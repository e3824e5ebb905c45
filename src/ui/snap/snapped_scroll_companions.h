#pragma once

#include <string>

#include "ui/snap/overlays.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::ui {

/// The base of what follows a `SnappedScroll` while it is enabled.
class SnapListener : public Component {
 public:
  /// The nearest on or above its object, when unset. Without one it does nothing.
  Handle<SnappedScroll> scroll;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnSnapped(int index, Node rt) = 0;
  virtual void OnUnsnapped(int index, Node rt) = 0;
  virtual void OnItemsChanged() {}
};

/// A tap on a page at the side centres it, instead of reaching its buttons.
class SnapOnElementClick : public SnapListener {
 public:
  static constexpr const char* kOverlayName = "SnapOnClick";

  /// Covers the pages that are new.
  void UpdateColliders();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSnapped(int index, Node rt) override;
  void OnUnsnapped(int index, Node rt) override;
  void OnItemsChanged() override { UpdateColliders(); }
  Handle<Graphic> OverlayOf(const Node& page) const;
  void CatchTapsBeside(const Node& centered, bool catches);

  List<Handle<Graphic>> buttonColliders_;
};

/// Gives the centred page one scale and the others another.
class ScaleSnappedElement : public SnapListener {
 public:
  Vector2 snappedScale{1, 1};
  Vector2 unsnappedScale{1, 1};
  float scalingDuration = 0.25f;
  /// Shrinks a page as soon as it leaves, rather than when the next has arrived.
  bool scaleOnUnsnap = false;

  /// -1 is no page.
  void StartScaling(int snappedElement, float duration);
  void ResetScales() { StartScaling(PageToEnlarge(scroll->CurrentPage()), 0); }

 private:
  void OnSnapped(int index, Node) override { StartScaling(PageToEnlarge(index), scalingDuration); }
  void OnUnsnapped(int index, Node rt) override;
  void OnItemsChanged() override;
  /// The page, unless all of them fit the view.
  int PageToEnlarge(int page) const { return scroll->ScrollLocked() ? -1 : page; }
  Routine Scale(int snappedElement, float duration);

  RoutineHandle scaling_;
};

/// Draws the centred page over its neighbours, as a copy.
class BringToFrontOnSnap : public SnapListener {
 private:
  void OnSnapped(int index, Node rt) override;
  void OnUnsnapped(int, Node) override { front_.Clear(); }

  FrontCopy front_;
};

/// A page whose animators can rest while it is off the screen.
class IAnimatedPage {
 public:
  virtual ~IAnimatedPage() = default;
  virtual void EnableAllAnimators(bool enabled) = 0;
};

/// On a page: tells its animator, after a delay, that the page is in the middle. An `IAnimatedPage`
/// on the same object is switched by whether the page is on the screen.
class AnimationOnCenter : public SnapListener {
 public:
  std::string animationTrigger;
  float triggerDelay = 0.5f;
  std::string animationBool;
  float boolDelay = 0.5f;
  std::string unlockBool = "ShowUnlock";

  void ShowUnlockAction(bool val);
  void StopAnimation();

  void Start() override { RestWhenUnseen(); }

 private:
  void OnSnapped(int index, Node rt) override;
  void OnUnsnapped(int, Node) override { StopAnimation(); }
  void SetBool(const std::string& parameter, bool value);
  Routine WaitThenTrigger();
  Routine WaitThenBool();
  void RestWhenUnseen();

  RoutineHandle triggerRoutine_;
  RoutineHandle boolRoutine_;
};

}  // namespace tresk::ui
