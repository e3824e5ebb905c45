/*
 * Wires the developer tools into the app: the bug reporter, the developer panel with its settings
 * button, the instant-end menu, the debug GUI and the log console. Install only registers them;
 * SetUpTheReporter runs later, at start, and hands the deployment's settings to the reporter.
 * ListTrackerTasks is a driver command that reads the tracker back, using the origin which
 * SetUpTheReporter stored in the tool and the same authorization.
 */
#include "devtools/install.h"

#include "app/app_initializer.h"
#include "backend/connection/i_korvex_connection_database.h"
#include "backend/services/service_registrar.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "devtools/debug_gui/debug_gui_install.h"
#include "devtools/gating/game_console_activator.h"
#include "devtools/gating/show_on_is_developer.h"
#include "devtools/instant_end/developer_instant_end_match_service.h"
#include "devtools/qa/qa_plendo_manager.h"
#include "devtools/qa/qa_plendo_tool.h"
#include "devtools/settings/developer_filler.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/base/http_message.h"
#include "platform/base/json.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"
#include "store/top_bar/top_bar.h"
#include "ui/kit/kit.h"

namespace tresk::devtools {

namespace {

// Doubles as the default host and as the mark by which SetUpTheReporter decides whether the name
// has to be mapped.
constexpr char kBuiltInTracker[] = "tracker.tresk.test";

// Gives the whole header value, not the bare token: "abc" becomes "Bearer abc". A missing token
// and an empty one both give an empty string, never a lone "Bearer ".
std::string TrackerAuthorization() {
  const auto token = Settings::Find("qa.tracker.token");
  return token && !token->empty() ? "Bearer " + *token : "";
}

/// The reporter's token, project and host are settings of the deployment; none ships.
void SetUpTheReporter() {
  // The reporter is optional; without it the rest of this function has nothing to set up.
  const auto tool = Services::GetIfRegistered<QAPlendoTool>();
  if (!tool) return;
  const std::string host = Settings::Get("qa.tracker.host", kBuiltInTracker);
  // Any other host goes unmapped and is reached by its own name.
  if (host == kBuiltInTracker) net::Network::Get().MapHost(kBuiltInTracker);
  // Kept without a trailing slash, since ListTrackerTasks appends a path that begins with one.
  tool->trackerOrigin = "https://" + host;
  tool->Init(TrackerAuthorization(), Settings::Get("qa.tracker.project", ""),
             Settings::Get("qa.recorder.key", ""), 100, 20);
  if (const auto connections = Services::GetIfRegistered<backend::IKorvexConnectionDatabase>()) {
    const std::string set = connections->CurrentSetName();
    // The name is tested before the live flag, so a set named "qa" counts as Preview even if its
    // parameters are live.
    tool->SetEnvironment(set == "qa"                               ? Environment::Preview
                         : connections->CurrentParameterSet().live ? Environment::Live
                                                                   : Environment::Dev);
  }
  // Who files the reports, once the app knows.
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    // The lambda captures what Get() returns rather than the handle, and the tool itself is the
    // subscriber. With no current user the reporter keeps the name and id it had.
    initializer->OpenAppDone.Subscribe(*tool, [tool = tool.Get()] {
      const auto user = data::CurrentUser();
      if (!user) return;
      tool->SetUsername(user->Username());
      tool->SetUserId(user->UserId);
    });
  }
}

/// For tests: what the tracker holds, as it answers.
Json ListTrackerTasks(Driver& driver, const std::string&) {
  const auto tool = Services::Get<QAPlendoTool>();
  const Task<HttpResponse> answer =
      net::SendHttp({.method = "GET",
                     .url = tool->trackerOrigin + "/api/1.0/tasks",
                     .headers = {{"Authorization", TrackerAuthorization()}}});
  // The request is asynchronous but the command must return its result, so the driver waits here;
  // Result() is read only once the task is complete.
  driver.WaitUntil([&answer] { return answer.IsCompleted(); }, "the tracker's answer");
  const HttpResponse response = answer.Result();
  if (!response.IsSuccess())
    throw InvalidOperationError(Format("The tracker said {0}", response.status));
  // Only the body's "data" is passed on, under a new key: {"data": [1]} becomes {"tasks": [1]}.
  return Json::Object({{"tasks", Json::Parse(response.body)["data"]}});
}

}  // namespace

void Install(AppBuilder& app) {
  app.Add(backend::Provided<QAPlendoToolProvider>());
  // Deferred to the start because it looks up services, which are merely being registered at this
  // point.
  app.OnStart(SetUpTheReporter);
  app.AddServiceObject("QAPlendo", BuildQAPlendoOverlay);
  navigation::AddScreen(app, kDeveloperPanel, BuildDeveloperPanel);
  store::ShowTopBarOn(app, kDeveloperPanel, {.badge = false});
  // Only a developer, whom the server names, sees the way in from the settings.
  app.Add(navigation::SettingsButton{
      .slot = navigation::SettingsSlot::Legal, .order = 10, .build = [](Node row) {
        const auto developer =
            kit::SecondaryButton(row, "Developer",
                                 {.label = "Settings_Developer",
                                  .icon = "settings",
                                  .small = true,
                                  .onClick = navigation::Opens(kDeveloperPanel)});
        // Hidden from the outset, so that the button does not show before ShowOnIsDeveloper has
        // judged the user. That component sits on the row, not on the button, so hiding its target
        // does not switch it off too.
        developer.node.SetActive(false);
        row.Add<ShowOnIsDeveloper>().targets.Add(developer.node);
      }});
  app.Add(backend::Provided<DeveloperInstantEndMatchServiceProvider>());
  app.AddServiceObject("DeveloperInstantEndMatch", BuildInstantEndMatchMenu);
  InstallDebugGUI(app);
  app.AddServiceObject("GameConsole", BuildGameConsole);
  app.Add(DriverCommand{"tracker-tasks", "the bug reporter's tasks, with their comments",
                        ListTrackerTasks});
}

}  // namespace tresk::devtools
