#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Chooses, on the match table, between the side panel with several tabs and the one with a single
/// tab, by whether there are missions to show.
class TabsControllerActivator : public Component {
 public:
  Node tabControllerMulti;
  Node tabControllerSingle;
  Node missionsTab;

  void Apply(bool missionsShown, bool tableOffersMissions) const {
    const bool multi = missionsShown && tableOffersMissions;
    tabControllerSingle.SetActive(!multi);
    tabControllerMulti.SetActive(multi);
    if (!multi) missionsTab.SetActive(missionsShown);
  }

  void OnEnable() override {
    // TODO(match): the room's table offers missions unless missionDisabled, not Multiplayer, or
    // "Table_0".
    // TODO(ftue): missions are shown once step "missions" was, unless event "seasonPass" is
    // visible.
    Apply(false, false);
  }
};

}  // namespace tresk::ui
