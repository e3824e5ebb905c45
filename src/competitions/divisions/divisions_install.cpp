/*
 * Registers the division and championship features with the app: the shared assets, an interface
 * binding, a hook for the app's start, and the screens. Each popup or stackable pairs a key with
 * the function that builds it, and the context providers named there are themselves assets
 * registered in InstallDivisions. Once the app has started, joined events of the division type
 * drop the cached context, build it again and pass it to the open screens.
 */
#include "competitions/divisions/divisions_install.h"

#include "clubs/screens/club_slots.h"
#include "competitions/champions/global_leaderboard.h"
#include "competitions/championship/championship_screens.h"
#include "competitions/championship/club_division_championship_controller.h"
#include "competitions/divisions/division_boosters.h"
#include "competitions/divisions/division_data.h"
#include "competitions/divisions/division_end_match.h"
#include "competitions/divisions/division_screens.h"
#include "competitions/divisions/division_widgets.h"
#include "competitions/divisions/team_division_controller.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_game_scene.h"
#include "match/end_game/end_game_ui.h"
#include "match/join/async_matchmaking_manager.h"
#include "match/match_extension.h"
#include "navigation/screens.h"
#include "platform/base/errors.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"

namespace tresk::competitions {
namespace {

// The stored flag is the reverse of the word: "off" sets held to true and "on" sets it to false.
// Another word throws before the flag is touched.
Json HoldChampionshipPopups(Driver&, const std::string& state) {
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  ChampionshipPopupsHeld() = state == "off";
  return {};
}

/// Builds the division's context again at once, and shows it to the screens that are open on it,
/// such as the divisions tab, which would otherwise keep the round that has ended.
Task<> RebuildDivisionContext() {
  auto& controller = Shared<TeamDivisionController>();
  // Dropped before asking, or GetContext could answer with the context of the round that has
  // ended.
  controller.InvalidateCachedContext();
  // Settled turns a failure into a false result, so the open screens are updated only with a
  // context that was really built, and keep what they show otherwise.
  if (co_await Settled(controller.GetContext())) controller.UpdateContext();
}

/// A division event that the server announces (a round's end) has the context built again.
void FollowDivisionEvents() {
  const auto joins = ServiceLocator::AsyncMatchmakingManager();
  // Looked up once, at the app's start: with no manager by then, nothing is subscribed and events
  // do not rebuild the context.
  if (!joins) return;
  joins->OnEventJoined.Subscribe(Shared<TeamDivisionController>(), [](const std::string& type) {
    // Events of other types pass by. The rebuild is not awaited, so the code that raises the event
    // is not held up by the loading.
    if (type == kDivisionEventType) RebuildDivisionContext().Forget();
  });
}

void InstallDivisionScreens(AppBuilder& app) {
  app.Add(clubs::ClubButton{.slot = clubs::ClubSlot::Divisions, .build = [](Node page, Node panel) {
                              BuildDivisionsPage(page, panel);
                            }});
  navigation::AddPopup(
      app, kDivisionRoundLeaderboardPopup, BuildDivisionRoundLeaderboardPopup,
      {.provider = navigation::ProviderOf<DivisionRoundLeaderboardContextProvider>()});
  // The members' boards stay beneath the balloon of a member's chest.
  navigation::AddStackable(
      app, kDivisionsTeamLeaderboard, BuildDivisionsTeamLeaderboard,
      {.provider = navigation::ProviderOf<DivisionTeamLeaderboardContextProvider>()});
  // Shares its provider with the members' boards above, so a change to that provider's context
  // reaches both panels.
  navigation::AddStackable(
      app, kDivisionsHistoryContributionPopup, BuildDivisionsHistoryContributionPopup,
      {.provider = navigation::ProviderOf<DivisionTeamLeaderboardContextProvider>()});
  navigation::AddPopup(app, kDivisionTeamBalloonPanel, BuildDivisionTeamBalloonPanel);
  // A tap on a crest opens this popup with the division's id as a std::string argument; a change
  // of that type has to be made at both ends.
  navigation::AddPopup(app, kDivisionChampionsPopup, BuildDivisionChampionsPopup,
                       {.provider = navigation::ProviderOf<DivisionChampionsContextProvider>()});
  // The controller is itself the provider here, the same object whose cached context
  // RebuildDivisionContext renews.
  navigation::AddPopup(app, kDivisionUpdatePopup, BuildDivisionUpdatePopup,
                       {.provider = navigation::ProviderOf<TeamDivisionController>()});
  navigation::AddPopup(app, kDivisionEndPopup, BuildDivisionEndPopup);
  navigation::AddAuthority<DivisionUpdatePopupAuthority>(app);
  // Asked on home's re-runs too: a round that ends under another popup is told over before its
  // result, which those re-runs would otherwise bring first.
  navigation::AddAuthority<DivisionEndAuthority>(
      app, [](DivisionEndAuthority& authority) { authority.activeOnRerun = true; });
  navigation::AddPopup(app, kChampionshipIncomingPopup, BuildClubDivisionChampionshipIncomingPopup);
  navigation::AddPopup(app, kTeamChampionshipInfoPanel, BuildTeamChampionshipInfoPanel);
  navigation::AddAuthority<ClubDivisionChampionshipIncomingPopupAuthority>(app);
  app.Add(DriverCommand{"championship-popups",
                        "on|off: whether home announces a coming championship by itself",
                        HoldChampionshipPopups});
  navigation::AddPopup(app, kDivisionBoosterPopup, BuildDivisionBoosterPopup);
  AddDivisionBoosterStoreSlots(app);
  app.Add(match::EndGameRow{.slot = match::EndGameSlot::Rows,
                            .order = 30,
                            .build = [](Node place, Handle<match::EndGameUI> screen) {
                              auto& view = BuildDivisionEndMatchRow(place);
                              // The row is built with or without a screen; without one nothing is
                              // subscribed, so its OnEndMatch is not called from here.
                              if (screen) {
                                screen->onEndMatchComplete.Subscribe(
                                    view, &DivisionEndMatchAnimator::OnEndMatch);
                              }
                            }});
  // The points come a second after the sheet, whose Leave is offered at once: a Leave in between
  // waits for them too.
  app.Add(match::MatchExtension{.answered = [](match::EndGameUI& screen,
                                               const match::SettledMatch& match) {
    // Looked up on the sheet at hand, because this extension is registered once while the row is
    // built anew for a sheet. Inactive nodes are included so that a row still hidden is found, and
    // a sheet without the row is left as it is.
    const auto view = screen.GetNode().GetInChildren<DivisionEndMatchAnimator>(Inactive::Include);
    if (view) view->HoldTheAdUntilShown(screen, match.endGame);
  }});
  navigation::AddPopup(app, kNewGlobalLeaderboardPopup, BuildNewGlobalLeaderboardPopup,
                       {.provider = navigation::ProviderOf<GlobalLeaderboardContextProvider>()});
}

}  // namespace

void InstallDivisions(AppBuilder& app) {
  ServiceLocator::AddAsset<DivisionsDataProvider>(app);
  app.AddAsset<TeamDivisionController>();
  // The controller is registered both as an asset, which Shared hands out, and as a special event
  // feature. ClubDivisionChampionshipController below gets the same pair, so removing either
  // feature means removing both of its entries.
  events::AddSpecialEventFeature<TeamDivisionController>(app);
  app.AddAsset<DivisionHistoryContextProvider>();
  app.AddAsset<DivisionChampionsContextProvider>();
  app.AddAsset<DivisionRoundLeaderboardContextProvider>();
  app.AddAsset<DivisionTeamLeaderboardContextProvider>();
  app.AddAsset<GlobalLeaderboardContextProvider>();
  app.AddAsset<ChampionshipVanity>();
  app.AddBindings([](Container& container) {
    // Lets code that knows only the social interface fill medals without depending on the division
    // widgets. The shared asset is fetched inside the callback, when the bindings are made, and
    // has to be registered by then.
    container.Bind<social::IChampionshipVanity>(Shared<ChampionshipVanity>());
  });
  ServiceLocator::AddAsset<ClubDivisionChampionshipController>(app);
  events::AddSpecialEventFeature<ClubDivisionChampionshipController>(app);
  // Left to the app's start because FollowDivisionEvents asks the service locator for the
  // matchmaking manager, and gives up without a word if there is none yet.
  app.OnStart(FollowDivisionEvents);
  InstallDivisionScreens(app);
}

}  // namespace tresk::competitions
