#pragma once

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/engine/scene/scenes.h"
#include "store/prizes/chest/chest_panel.h"
#include "support/engine/touch_test.h"
#include "ui/toast/toast.h"

namespace tresk {

/// The chest's panel once it is in, a moment after; empty when it does not come within 10 s.
inline Handle<store::ChestPanelFiller> ChestPanelIn(RuntimeTest& test) {
  EXPECT_TRUE(test.StepUntil(
      [] {
        const auto navigator = ServiceLocator::Navigator();
        return !navigator->IsNavigating() &&
               navigator->GetCurrentVisiblePanels().Contains(store::kChestRedeemPanel);
      },
      10));
  test.Step(2);
  const Node panel = Scenes::World().FindDescendant(store::kChestRedeemPanel);
  return panel ? panel.GetInChildren<store::ChestPanelFiller>() : nullptr;
}

/// Taps the chest of the panel, and lets it answer the tap.
inline void TapTheChest(RuntimeTest& test) {
  TapOn(test, Scenes::World().FindDescendant("Stage"));
  test.Step(1);
}

/// The toasts on screen.
inline int Toasts() { return Scenes::World().GetAllInChildren<ui::Toast>().Count(); }

}  // namespace tresk
