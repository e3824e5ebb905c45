/*
 * Connects the developer page's switches to the debug window and the frame counter, which keep the
 * real state themselves.
 */
#include "devtools/debug_gui/debug_tools_switches.h"

#include "devtools/debug_gui/debug_gui_manager.h"
#include "devtools/debug_gui/developer_testers.h"
#include "devtools/debug_gui/fps_counter.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/engine/controls/toggle.h"

namespace tresk::devtools {

void DebugToolsSwitches::SetDebugGUI(bool on) {
  if (const auto manager = DebugGUIManager::Find()) manager->SetEnabled(on);
}

void DebugToolsSwitches::SetFrameRate(bool on) {
  const auto counter = ServiceLocator::FPSCounter();
  // The counter can only be toggled, so it is left alone when it already matches; otherwise asking
  // for "on" twice would turn it off.
  if (counter && counter->GUIEnabled() != on) counter->ToggleFPSCounter();
}

void DebugToolsSwitches::OpenTesters() {
  ServiceLocator::Navigator()->Open(kDeveloperTestersPanel).Forget();
}

void DebugToolsSwitches::OnEnable() {
  const auto manager = DebugGUIManager::Find();
  // Set without notifying, so that showing the state does not call SetDebugGUI in turn. The handle
  // may still be empty, as the card adds this component before its toggles.
  if (debugGUI) debugGUI->SetIsOnWithoutNotify(manager && manager->Enabled());
  const auto counter = ServiceLocator::FPSCounter();
  if (frameRate) frameRate->SetIsOnWithoutNotify(counter && counter->GUIEnabled());
}

}  // namespace tresk::devtools
