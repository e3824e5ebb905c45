#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::home {

/// The hub that the player reaches after the start and after every match. Its buttons open their
/// features directly, and its dispatcher lets the authorities claim each arrival.
class NewHomePanel : public Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Once the panel has entered: the hints that are due show.
  void Fill();
  /// The special events' button is there only with the ticketed events.
  void SetButtons();
  /// Opens the adventure while it runs, or else the current special event.
  void SpecialEventsButton();

  /// Turns on the special events' button while their list loads.
  Node spButtonSpinner;
  Node spContainer;

 private:
  Routine HideSpinnerOnceLoaded();
};

void BuildHomePanel(Node panel);
/// The older home, whose play button first asks for the kind of match.
void BuildLegacyHomePanel(Node panel);

}  // namespace tresk::home
