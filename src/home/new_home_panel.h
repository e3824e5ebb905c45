#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::home {

/// The hub that the player reaches after the start and after every match. Its buttons open their
/// features directly, and its dispatcher lets the authorities claim each arrival.
class NewHomePanel : public Component {
 public:
  // TODO(events): add the special-events button with its spinner, which opens the adventure or the
  // events' screen.
  /// Once the panel has entered: the hints that are due show.
  void Fill();
};

void BuildHomePanel(Node panel);
/// The older home, whose play button first asks for the kind of match.
void BuildLegacyHomePanel(Node panel);

}  // namespace tresk::home
