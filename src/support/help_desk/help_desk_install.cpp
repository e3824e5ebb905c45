/*
 * Registers the help desk with the app: a settings button, the splash's help entry, the panel, the
 * popups, the services and a driver command for tests. Screens and popups are handed over as build
 * functions, and button presses run small callbacks. The entry points share one HelpDeskConfig,
 * which is registered as an asset, bound as IHelpDesk and asked again at each use.
 */
#include "app/splash/splash_controller.h"
#include "cloud/i_user_manager.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/base/encoding.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"
#include "support/help_desk/help_desk_config.h"
#include "support/help_desk/help_desk_popups.h"
#include "support/help_desk/help_desk_root.h"
#include "support/help_desk/help_desk_scenes.h"
#include "support/info/info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::support {
namespace {

/// Answers as an operator would, for tests: it needs the operators' token in the settings.
Task<> PostOperatorReply(std::string text) {
  const auto& config = Shared<HelpDeskConfig>();
  // The player's id is one segment of the path, so it is escaped: a "/" inside it would otherwise
  // split it in two.
  const auto url = Format("{0}/{1}/{2}/operator", config.baseUrl, config.appId,
                          UrlEscape(ServiceLocator::UserManager()->CurrentUser()->PlatformId()));
  const HttpResponse response = co_await net::SendHttp(
      HelpDeskWebRequest::PostJson(url, Json::Object({{"message", text}}).ToString(),
                                   Settings::Get("helpDesk.operatorToken", "")));
  // A refusal ends here as a log line. Nobody awaits this task, so there is no caller to tell.
  if (!response.IsSuccess()) LogError("The operator's reply was refused: {0}", response.status);
}

}  // namespace

void InstallHelpDesk(AppBuilder& app) {
  app.Add(navigation::SettingsButton{
      .slot = navigation::SettingsSlot::Legal, .build = [](Node legal) {
        const auto help = kit::SecondaryButton(
            legal, "HelpDesk", {.label = "Settings_HelpDesk", .icon = "help", .small = true});
        // The controller sits on the button's own node, and the click is subscribed with it as the
        // receiver.
        auto& helpDesk = help.node.Add<HelpDeskButtonController>();
        help->onClick.Subscribe(helpDesk, &HelpDeskButtonController::GoToHelpDesk);
        AddHelpDeskBadge(help);
      }});
  auto& network = net::Network::Get();
  network.MapHost("helpdesk.tresk.test", "/helpdesk");
  // The bucket's own host gets the folder that the bucket has under the general storage path, so
  // both ways of addressing it can reach the same file.
  network.MapHost("tresk-helpdesk.s3.storage.tresk.test", "/storage/tresk-helpdesk");
  network.MapHost("s3-us-west-2.storage.tresk.test", "/storage");
  ServiceLocator::AddAsset<HelpDeskConfig>(app);
  // Until the help desk is configured, the splash's help button shows the information screen.
  app.Add(app::SplashHelp{[] {
    auto& helpDesk = Shared<HelpDeskConfig>();
    // Asked at each press and not at installation, so the button follows a configuration that
    // arrives later.
    if (helpDesk.IsConfigured()) return helpDesk.Open(OpenArgs());
    navigation::Opens(kInfoPanel)();
  }});
  app.AddBindings(
      [](Container& container) { container.Bind<IHelpDesk>(Shared<HelpDeskConfig>()); });
  ServiceLocator::AddService<HelpDeskPopupManager>(app);
  AddHelpDeskInitializer(app);
  navigation::AddScreen(app, kHelpDeskPanel, BuildHelpDeskPanel);
  navigation::AddAlwaysUnloadedScene(app, kHelpDeskPanel);
  navigation::AddPopup(app, kHelpDeskPopup, BuildHelpDeskPopup);
  navigation::AddPopup(app, kMessageOfTheDayPopup, BuildMessageOfTheDayPopup);
  app.Add(DriverCommand{"helpdesk-reply",
                        "TEXT: an operator answers the player's conversation. An open chat does "
                        "not ask again: the answer shows when the help desk next opens, and as "
                        "the settings' badge once the count is 180 s old",
                        [](Driver&, const std::string& text) {
                          // The command returns its empty result without waiting for the post, so
                          // that result does not tell whether the reply was accepted.
                          PostOperatorReply(text).Forget();
                          return Json();
                        }});
}

}  // namespace tresk::support
