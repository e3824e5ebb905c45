#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {
class Toggle;
}

namespace tresk::devtools {

/// The developer page's switches of the debug window and the frame-rate window, and the way to
/// the testers. The switches show the windows' present state whenever the page comes in.
class DebugToolsSwitches : public Component {
 public:
  Handle<Toggle> debugGUI;
  Handle<Toggle> frameRate;

  void SetDebugGUI(bool on);
  void SetFrameRate(bool on);
  void OpenTesters();

  void OnEnable() override;
};

/// The developer page's card of debug tools.
void BuildDebugToolsCard(Node page);

}  // namespace tresk::devtools
