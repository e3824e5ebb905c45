#include "app/loading/start_loading_operation.h"
#include "app/splash/splash_controller.h"
#include "navigation/screens.h"
#include "platform/engine/application/application.h"
#include "ui/kit/kit.h"

namespace tresk::app {

void BuildSplash(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.bar = false, .backdrop = "home/backdrop"});
  auto& splash = panel.Add<SplashController>();
  splash.loading = BuildLoadingGraph(panel.AddChild("Loading"));
  navigation::PanelOf(panel).OnFocus.Subscribe(splash, &SplashController::OnPanelFocus);

  kit::Spacer(frame).Grow(2);
  kit::Picture(frame, "Logo", "app/logo");
  kit::Spacer(frame).Grow(3);
  kit::Body(frame, "Status", "Loading_Status");
  splash.progress =
      kit::ProgressBar(kit::Row(frame, "Bar"), "Progress", {.hue = kit::Hue::Gold}).Width(480);
  kit::Caption(frame, "Version", kit::Literal(std::string(Application::Version())));
  kit::Spacer(frame);
}

}  // namespace tresk::app
