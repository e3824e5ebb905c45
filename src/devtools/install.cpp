#include "devtools/install.h"

#include "backend/services/service_registrar.h"
#include "devtools/debug_gui/debug_gui_install.h"
#include "devtools/instant_end/developer_instant_end_match_service.h"
#include "devtools/qa/qa_plendo_manager.h"
#include "devtools/qa/qa_plendo_tool.h"
#include "devtools/settings/developer_filler.h"
#include "foundation/services/services.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"

namespace tresk::devtools {

namespace {

constexpr char kBuiltInTracker[] = "tracker.tresk.test";

/// The reporter's token, project and host are settings of the deployment; none ships.
void SetUpTheReporter() {
  const auto tool = Services::GetIfRegistered<QAPlendoTool>();
  if (!tool) return;
  const std::string host = Settings::Get("qa.tracker.host", kBuiltInTracker);
  if (host == kBuiltInTracker) net::Network::Get().MapHost(kBuiltInTracker);
  tool->trackerOrigin = "https://" + host;
  const auto token = Settings::Find("qa.tracker.token");
  tool->Init(token && !token->empty() ? "Bearer " + *token : "",
             Settings::Get("qa.tracker.project", ""), Settings::Get("qa.recorder.key", ""), 100,
             20);
}

}  // namespace

void Install(AppBuilder& app) {
  app.Add(backend::Provided<QAPlendoToolProvider>());
  app.OnStart(SetUpTheReporter);
  app.AddServiceObject("QAPlendo", BuildQAPlendoOverlay);
  navigation::AddScreen(app, kDeveloperPanel, BuildDeveloperPanel);
  app.Add(backend::Provided<DeveloperInstantEndMatchServiceProvider>());
  app.AddServiceObject("DeveloperInstantEndMatch", BuildInstantEndMatchMenu);
  InstallDebugGUI(app);
}

}  // namespace tresk::devtools
