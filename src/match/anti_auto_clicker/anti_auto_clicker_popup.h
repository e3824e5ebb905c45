#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::match {

/// Asks for a tap on a button that is somewhere else each time, which a clicker cannot follow.
class AntiAutoClickerPopup : public Component {
 public:
  void Fill();
  void Confirm();

  /// It may be put anywhere in its parent.
  Node button;
};

void BuildAntiAutoClickerPopup(Node popup);

}  // namespace tresk::match
