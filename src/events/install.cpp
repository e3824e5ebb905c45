/*
 * Registers the live events with the app builder: shared assets, features, screens, popups,
 * authorities, start actions and driver commands. Install sets up the common controller, the climb
 * and the rankings, and leaves the ticketed events to InstallTicketed. Many entries are functions
 * that look up their shared asset when they are called, so registering them does not need the
 * asset yet. The two driver commands put JSON from the caller where the server's answer would be.
 */
#include "events/install.h"

#include "events/aycw/aycw_authority.h"
#include "events/aycw/aycw_controller.h"
#include "events/aycw/aycw_panel.h"
#include "events/aycw/aycw_popups.h"
#include "events/framework/home_buttons.h"
#include "events/framework/match_extension.h"
#include "events/framework/unified_special_events_controller.h"
#include "events/leaderboards/leaderboard_screens.h"
#include "events/seasonality/seasonality.h"
#include "events/ticketed/scripted_special_events.h"
#include "events/ticketed/special_events_controller.h"
#include "events/ticketed/special_events_manager.h"
#include "events/ticketed/special_events_screens.h"
#include "foundation/services/service_locator.h"
#include "ftue/hints/hint_balloon_manager.h"
#include "match/join/choose_table_extension.h"
#include "navigation/authorities/authority.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/base/archive.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "store/top_bar/top_bar.h"
#include "ui/kit/kit.h"

namespace tresk::events {
namespace {

/// Shows the climb of a status as the server would send it, without asking the server.
Json ShowClimb(Driver&, const std::string& status) {
  auto& controller = Shared<AYCWController>();
  // Put in place before the panel is opened, so that the panel comes up on this status.
  controller.cachedContext = controller.CreateContext(FromJson<AYCWStatus>(status));
  // The command returns without waiting for the panel to finish opening.
  ServiceLocator::Navigator()->Open(kAYCWMainPanel).Forget();
  return {};
}

/// Serves the ticketed events of a script in place of the server, and loads them.
Json ServeTicketed(Driver& driver, const std::string& script) {
  auto& scripted = Shared<ScriptedSpecialEventsUserContext>();
  // The script is parsed and set before the controller is pointed at this source, so the load
  // below finds its events there.
  scripted.Script(Json::Parse(script));
  auto& controller = Shared<SpecialEventsController>();
  // The controller keeps this source after the command has returned.
  controller.userContext = scripted;
  controller.LoadSpecialEvents().Forget();
  // The load runs on its own, so the driver waits for the controller's IsReady rather than for the
  // task.
  driver.WaitUntil([&controller] { return controller.IsReady; }, "the special events");
  return {};
}

void InstallTicketed(AppBuilder& app) {
  app.AddAsset<ServerSpecialEventsUserContext>();
  // Added beside the server's source; ServeTicketed is what switches the controller over to it.
  app.AddAsset<ScriptedSpecialEventsUserContext>();
  ServiceLocator::AddAsset<SpecialEventsController>(app);
  app.AddAsset<SpecialEventsManager>();
  // Joins the registry from which UnifiedSpecialEventsController builds its map on first use. It
  // must be in by then, and its event type must differ from that of every other feature, or
  // building the map throws.
  AddSpecialEventFeature<SpecialEventsController>(app);
  app.Add(match::ChooseTableExtension{"SpecialEventsController",
                                      []() -> match::IChooseTableControllerExtension& {
                                        return Shared<SpecialEventsController>();
                                      }});
  // Left to the start rather than done here, while parts of the app are still being added.
  app.OnStart([] { Shared<SpecialEventsController>().Init(); });
  // Both functions read the controller at each call, so the hints follow the event as it changes.
  app.Add(ftue::SpecialEventHints{
      .isReady = [] { return Shared<SpecialEventsController>().IsReady; },
      .currentEvent = [] { return Shared<SpecialEventsController>().CurrentEvent; }});
  // The cockade on the cards of the tables that the running event is played at.
  app.Add(navigation::TableCardPart{
      .slot = navigation::TableCardSlot::Corner, .build = [](Node corner, Node card) {
        // The card has one set of parts, so an existing one is used and a new one added only if
        // there is none.
        auto parts = card.Get<navigation::TableCardParts>();
        if (!parts) parts = card.Add<navigation::TableCardParts>();
        // Built hidden and kept in eventMark, so the mark can be shown later without being built
        // again.
        parts->eventMark = kit::Icon(corner, "SpecialEventCockade", {"trophy", 64}).Hidden().node;
      }});
  navigation::AddScreen(app, kSpecialEventsUIProxy,
                        [](Node node) { BuildSpecialEventsProxy(node, kSpecialEventsUIProxy); });
  for (const char* id :
       {kSpecialEventsJoinProxy, kSpecialEventsStartedProxy, kSpecialEventsCongratsProxy}) {
    // The id is captured by value: the function runs after the loop is over, when a reference to
    // the loop's variable would no longer be valid.
    navigation::AddPopup(app, id, [id](Node node) { BuildSpecialEventsProxy(node, id); });
  }
  navigation::AddPopup(app, kSpecialEventsRulesPopup, BuildSpecialEventsRulesPopup);
  navigation::AddPopup(app, kMultiSpecialEventsRulesPopup, BuildMultiSpecialEventsRulesPopup);
  // Shared by the two registrations below, so the authority gets the same controller at either
  // site.
  const auto wire = [](SpecialEventsAuthority& authority) {
    authority.controller = Shared<SpecialEventsController>();
  };
  navigation::AddAuthority<SpecialEventsAuthority>(app, wire);
  // The same authority once more, for the special event site; the call above leaves the site at
  // its default.
  navigation::AddAuthority<SpecialEventsAuthority>(app, wire,
                                                   navigation::AuthoritySite::SpecialEvent);
  app.Add(DriverCommand{"special-events",
                        "JSON: serves these ticketed events in place of the server, and loads them",
                        ServeTicketed});
}

}  // namespace

void Install(AppBuilder& app) {
  // Added through the locator, as code elsewhere, such as the clock watch, reaches it by
  // ServiceLocator.
  ServiceLocator::AddAsset<UnifiedSpecialEventsController>(app);
  // Calls WatchTheClock every frame. Without it a clock set back would go unnoticed, and the
  // features would keep showing what the later time had brought.
  app.AddService<UnifiedSpecialEventsClockWatch>();
  app.Add(navigation::HomeButton{
      .slot = navigation::HomeSlot::TopLeft, .order = 20, .build = [](Node place) {
        BuildUnifiedSpecialEventsFiller(place);
      }});
  ServiceLocator::AddAsset<SeasonalityController>(app);
  ServiceLocator::AddAsset<AYCWController>(app);
  // The climb's entry in the same registry that the ticketed events join in InstallTicketed.
  AddSpecialEventFeature<AYCWController>(app);
  // Runs at the start of the app, like the Init of the ticketed events.
  app.OnStart([] { Shared<AYCWController>().FollowMatches(); });
  app.Add(match::ChooseTableExtension{
      "AYCWController",
      []() -> match::IChooseTableControllerExtension& { return Shared<AYCWController>(); }});
  app.AddAsset<AYCWTableConfigContextProvider>();
  app.AddAsset<AYCWControllerProxy>();
  navigation::AddScreen(app, kAYCWMainPanel, BuildAYCWMainPanel,
                        {.provider = navigation::ProviderOf<AYCWController>()});
  // The goals redeemed at a restart pay over its confirmation, which stays until they have landed.
  // The climb's own screen keeps its title: what a match wins before it flies at home.
  store::ShowGainsOn(app, kAYCWResetConfirmPopup);
  navigation::AddPopup(app, kAYCWPrizePanel, BuildAYCWPrizePanel,
                       {.provider = navigation::ProviderOf<AYCWController>()});
  navigation::AddPopup(app, kAYCWJoinPopUp, BuildAYCWJoinPopup);
  navigation::AddPopup(app, "AYCWRulesPopup", BuildAYCWRulesPopup,
                       {.provider = navigation::ProviderOf<AYCWController>()});
  navigation::AddPopup(app, kAYCWResetConfirmPopup, BuildAYCWResetConfirmPopup);
  navigation::AddPopup(app, kAYCWEndEventPopup, BuildAYCWEndEventPopup);
  navigation::AddAuthority<AYCWAuthority>(app);
  // Adds the ticketed events' own assets, popups and driver command, and the second feature of the
  // registry.
  InstallTicketed(app);
  InstallMatchExtension(app);
  // The general rankings, which no source fills: no button leads to them.
  app.AddAsset<LeaderboardController>();
  navigation::AddScreen(app, kLeaderboardPanel, BuildLeaderboardPanel);
  navigation::AddPopup(app, kMultiplayerLeaderboardPopup, BuildMultiplayerLeaderboardPopup);
  // Lets a driver open the climb in a chosen state, with no event running on the server.
  app.Add(DriverCommand{"aycw-status", "JSON: opens the climb's panel on that status", ShowClimb});
}

}  // namespace tresk::events
