#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/scroll/scroll_rect.h"

namespace tresk {
class LinearLayoutGroup;
}

namespace tresk::ui {

/// With a page's index and its object.
using SnappedScrollCenterEvent = Event<int, Node>;

/// Turns the `ScrollRect` on its object into a pager: every active child of the content is a page,
/// and one of them always comes to rest in the middle. The content needs a row or column layout
/// and a size fitter. Pages count from the left, or from the bottom.
class SnappedScroll : public Component, public IDragHandler {
 public:
  enum class ScrollDirection { Horizontal, Vertical };

  struct SnapParams {
    std::string ToString() const;

    int page = -1;
    /// When it is a page, it counts instead of `page`.
    Node item;
    bool instant = false;
  };

  ScrollDirection direction = ScrollDirection::Horizontal;
  /// Sizes the pages so that `itemsVisibleAtOnce` fill the view; the layout must control that size.
  bool autoLayoutItems = true;
  float itemsVisibleAtOnce = 1;
  /// Pages even through content that fits the view.
  bool forceScrollable = true;
  float distanceThreshold = 0.01f;
  /// In hundreds of units a second.
  float lerpSpeed = 50;
  AnimationCurve lerpCurve = AnimationCurve::Linear();
  /// A swipe of more than `fastSwipeThreshold` pixels within `fastSwipeTarget` frames turns a page.
  bool useFastSwipe = true;
  int fastSwipeThreshold = 100;
  int fastSwipeTarget = 10;
  bool linkScrollbarSteps = false;
  /// Centres the page that takes the place of a centred one that has gone.
  bool reSnapIfMissing = false;
  List<Node> ignoredItems;
  bool debugMode = false;
  /// Set once `InitDone` has been raised.
  bool initWasDone = false;

  /// When a page has arrived in the middle, and when it leaves.
  SnappedScrollCenterEvent OnSnap;
  SnappedScrollCenterEvent OnUnsnap;
  ReplayEvent<> InitDone;
  Event<> ItemsChanged;

  List<Node> ActiveChildren() const;
  int CurrentPage() const;
  const Node& LastCenteredObject() const { return lastCenteredObject_; }
  bool Initialized() const { return initWasDone; }
  /// Whether the content fits the view, so that there is nothing to page.
  bool ScrollLocked() const { return ScrollLocked(ListContainer().Size()[Axis()]); }
  bool ScrollLocked(float contentSize) const;
  float ListContainerLayoutSpacing() const;
  Insets ListContainerLayoutPadding() const;

  /// Ignored while locked, or for what is no page. Before the start, the last request is kept.
  void Snap(int page, bool instant = false);
  void Snap(Node item, bool instant = false);
  void SnapAnimated(auto target) { Snap(target, false); }
  void SnapInstant(auto target) { Snap(target, true); }
  /// False at the end, or while locked.
  bool NextScreen(bool instant = false) { return Turn(1, instant); }
  bool PreviousScreen(bool instant = false) { return Turn(-1, instant); }

  /// Freezes it until the same owner unlocks it or is destroyed.
  void Lock(Handle<RefCounted> owner);
  void Unlock(Handle<RefCounted> owner);
  bool Locked() const { return static_cast<bool>(currentLock_); }

  /// Measures the pages now; it notices most changes by itself.
  void RefreshItems();
  void EnableDebug() { debugMode = true; }
  void DisableDebug() { debugMode = false; }

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 protected:
  virtual void OnInitDone();
  virtual void OnItemsChanged() { ItemsChanged.Raise(); }

 private:
  friend class SnappedScrollDebug;

  struct Drag {
    Vector2 from;
    int page = 0;
    int frames = 0;
    bool moved = false;
  };

  int Axis() const { return direction == ScrollDirection::Horizontal ? 0 : 1; }
  float ViewSize() const { return GetNode().Size()[Axis()]; }
  ScrollRect& Scroll() const;
  Node ListContainer() const { return Scroll().content; }
  Handle<LinearLayoutGroup> ContentLayout() const;

  Routine LateRefresh();
  void SizePages();
  void PadContent(float total);
  void PlacePages();
  Vector2 RestingPosition(const Node& page, float size) const;
  void Recenter(const List<Node>& pages);

  bool Turn(int pages, bool instant);
  void Request(SnapParams request);
  void StartSnapping(const SnapParams& request);
  void Glide();
  void Arrive(Vector2 position);
  void PageChangeStarted();
  void SetScrollbarSteps(bool stepped);
  void ReleaseLock();
  void ShowDebug();

  mutable Handle<ScrollRect> scroll_;
  List<float> itemsSizes_;
  List<Vector2> pageAnchorPositions_;
  Optional<Vector2> placedView_;
  Vector2 placedContainer_;
  Optional<Vector2> lerpTarget_;
  Optional<Drag> drag_;
  Optional<int> currentPage_;
  Node lastCenteredObject_;
  bool wasSetLastCentered_ = false;
  bool initialized_ = false;
  Optional<SnapParams> snapOnInitialize_;
  Handle<RefCounted> currentLock_;
  bool frozen_ = false;
  Node debugOverlay_;
};

/// Lets buttons page a `SnappedScroll`.
class SnappedScrollPager : public Component {
 public:
  Handle<SnappedScroll> snappedScroll;

  void SetPage(int page, bool instant = false) { snappedScroll->Snap(page, instant); }
  void IncrementPage(int amount, bool instant = false) {
    SetPage(snappedScroll->CurrentPage() + amount, instant);
  }
  void NextPage(bool instant = false) { IncrementPage(1, instant); }
  void PreviousPage(bool instant = false) { IncrementPage(-1, instant); }
};

}  // namespace tresk::ui
