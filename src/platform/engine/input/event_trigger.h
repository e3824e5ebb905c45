#pragma once

#include "platform/base/event.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// Offers the presses on its object as events, for listeners that sit elsewhere. Clicks and drags
/// pass it by.
class EventTrigger : public Component, public IPressHandler, public IHoverHandler {
 public:
  Event<PointerEvent&> onPointerDown;
  Event<PointerEvent&> onPointerUp;
  Event<PointerEvent&> onPointerEnter;
  Event<PointerEvent&> onPointerExit;

  void OnPointerDown(PointerEvent& event) override { onPointerDown.Raise(event); }
  void OnPointerUp(PointerEvent& event) override { onPointerUp.Raise(event); }
  void OnPointerEnter(PointerEvent& event) override { onPointerEnter.Raise(event); }
  void OnPointerExit(PointerEvent& event) override { onPointerExit.Raise(event); }
};

}  // namespace tresk
