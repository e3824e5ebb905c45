/*
 * Builds the splash under the given panel and ties it to its controller. The scenery goes onto the
 * frame's screen, the loading graph and the popups node hang directly under the panel, and the
 * visible controls stand in one column. The controller is added before these parts, because each
 * is then stored in one of its fields or calls one of its methods.
 */
#include "app/loading/start_loading_operation.h"
#include "app/splash/splash_controller.h"
#include "app/splash/splash_popups_enabler.h"
#include "navigation/screens.h"
#include "platform/engine/application/application.h"
#include "ui/background/scenery.h"
#include "ui/kit/kit.h"

namespace tresk::app {

void BuildSplash(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.bar = false});
  ui::AddScenery(frame.screen);
  auto& splash = panel.Add<SplashController>();
  splash.loading = BuildLoadingGraph(panel.AddChild("Loading"));
  navigation::PanelOf(panel).OnFocus.Subscribe(splash, &SplashController::OnPanelFocus);
  splash.popups = panel.AddChild("Popups");
  splash.popups.Add<SplashPopupsEnabler>();

  // The progress shows where home's buttons will be.
  const auto room = ui::AddSceneryColumn(frame);
  kit::Body(room, "Status", "Loading_Status");
  splash.progress =
      kit::ProgressBar(kit::Row(room, "Bar"), "Progress", {.hue = kit::Hue::Gold}).Width(480);
  kit::Caption(room, "Version", kit::Literal(std::string(Application::Version())));
  // The button is built hidden, and the controller gets its node, through which it can be shown.
  splash.helpButton = kit::SecondaryButton(room, "Help",
                                           {.label = "Splash_Help",
                                            .icon = "help",
                                            .small = true,
                                            .onClick = {splash, &SplashController::OpenHelp}})
                          .Hidden()
                          .node;
}

}  // namespace tresk::app
