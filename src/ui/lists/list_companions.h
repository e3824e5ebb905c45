#pragma once

#include "platform/engine/scroll/list_view.h"

namespace tresk::ui {

/// Pads a list so that its first and its last row can reach the middle.
class EnhancedScrollerPadToCenter : public Component {
 public:
  Handle<ListView> scroller;

  void Start() override;

 private:
  void Apply();

  float scrollPosition_ = 0;
  Insets originalPadding_;
};

/// On a list: lets it snap only once the finger has left.
class EnhancedScrollerDisableSnapOnDrag : public Component, public IDragHandler {
 public:
  Handle<ListView> scroller;

  void OnBeginDrag(PointerEvent&) override { scroller->snapping = false; }
  void OnEndDrag(PointerEvent&) override { scroller->snapping = true; }
};

/// On a list: tells which row it has snapped to, and can snap it when it is let go at rest.
class EnhancedScrollerSnapListener : public Component, public IDragHandler {
 public:
  Handle<ListView> scroller;
  bool snapOnEndDrag = false;
  Event<int> onScrollerSnapped;

  void OnEnable() override;
  void OnDisable() override { subscription_.Cancel(); }
  void OnEndDrag(PointerEvent& event) override;

 private:
  Subscription subscription_;
};

/// An unseen list over `list`, as wide, where a list whose rows differ in height builds a cell of
/// each kind to measure it before it shows; it takes no touches.
Handle<ListView> AddMeasuringList(Node list);

}  // namespace tresk::ui
