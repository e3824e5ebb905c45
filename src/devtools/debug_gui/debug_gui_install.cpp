/*
 * Registers the developer layer, the debug window with its log viewer, the frame counter and the
 * two tester screens with the app. The screens are registered under the same constants that
 * DebugToolsSwitches::OpenTesters and the testers' page use to open them, and both also show
 * gains.
 */
#include "devtools/debug_gui/debug_gui_install.h"

#include "devtools/debug_gui/debug_gui_manager.h"
#include "devtools/debug_gui/developer_testers.h"
#include "devtools/debug_gui/fps_counter.h"
#include "devtools/debug_gui/gui.h"
#include "devtools/debug_gui/log_viewer.h"
#include "devtools/debug_gui/test_behaviours.h"
#include "devtools/gating/show_on_is_developer.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/canvas/canvas.h"
#include "store/top_bar/top_bar.h"
#include "ui/kit/kit.h"

namespace tresk::devtools {

void BuildGUILayer(Node root) {
  auto& layer = root.Add<GUILayer>();
  const auto canvas = kit::Layer(root, "DeveloperGUI");
  canvas.node.Add<Canvas>(Sorting{"Overlay", 500});
  layer.content = canvas.node;
  // The target is the canvas and not the root, so this component and the GUILayer stay outside the
  // node being shown or hidden.
  root.Add<ShowOnIsDeveloper>().targets.Add(canvas.node);
}

void InstallDebugGUI(AppBuilder& app) {
  app.AddServiceObject("DeveloperGUI", BuildGUILayer);
  // Off until the developer page switches it on.
  app.AddAsset<LogViewer>();
  app.AddService<DebugGUIManager>([](DebugGUIManager& manager) {
    // The handle refers to the shared LogViewer registered above; the manager's Awake keeps it
    // only if it draws debug controls.
    manager.assetsWithDebugGUI.Add(Handle<SharedAsset>(&Shared<LogViewer>()));
    manager.SetEnabled(false);
  });
  ServiceLocator::AddService<FPSCounter>(app);
  navigation::AddScreen(app, kDeveloperTestersPanel, BuildDeveloperTestersPanel);
  store::ShowGainsOn(app, kDeveloperTestersPanel);
  navigation::AddScreen(app, kDeveloperTestBehavioursPanel, BuildDeveloperTestBehavioursPanel);
  store::ShowGainsOn(app, kDeveloperTestBehavioursPanel);
}

}  // namespace tresk::devtools
