/*
 * Wires the competitions into the app: the leagues' services, screens, popups, match hooks and
 * driver commands, followed by the installers of the divisions, club chest, cups and tournaments.
 * Install only registers; FollowMatches waits for the app's start to subscribe to matchmaking and
 * match results. Most of the driver commands parse JSON shaped like a server answer and put it
 * straight into the shared controllers or popup parameters, so that screens can be shown in a
 * chosen state.
 */
#include "competitions/install.h"

#include "cloud/i_user_manager.h"
#include "competitions/club_chest/team_chest_controller.h"
#include "competitions/club_chest/team_chest_install.h"
#include "competitions/club_chest/team_chest_points.h"
#include "competitions/cups/cups.h"
#include "competitions/divisions/division_bindings.h"
#include "competitions/divisions/divisions_install.h"
#include "competitions/leagues/elite_league_continue_popup.h"
#include "competitions/leagues/league_booster_prize.h"
#include "competitions/leagues/league_boosters.h"
#include "competitions/leagues/league_conditions.h"
#include "competitions/leagues/league_looks_binding.h"
#include "competitions/leagues/league_points.h"
#include "competitions/leagues/league_popup_controller.h"
#include "competitions/leagues/league_popups.h"
#include "competitions/leagues/league_round_cache.h"
#include "competitions/leagues/leagues_authority.h"
#include "competitions/leagues/leagues_manager.h"
#include "competitions/leagues/leagues_panel.h"
#include "competitions/leagues/leagues_panel_controller.h"
#include "competitions/leagues/new_league_popup.h"
#include "competitions/round_tournament/round_tournament.h"
#include "competitions/tournament/tournament_install.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_game_scene.h"
#include "match/join/async_matchmaking_manager.h"
#include "match/match_extension.h"
#include "navigation/authorities/authority.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "navigation/suppliers.h"
#include "platform/base/archive.h"
#include "platform/base/errors.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/scene/container.h"
#include "store/prizes/redeemed_prizes.h"
#include "store/top_bar/top_bar.h"

namespace tresk::competitions {
namespace {

/// What a settled match means for the leagues: its points fly, and the group is asked again.
void Settled(match::EndGameUI& screen, const match::SettledMatch& match) {
  // Points are raised only for a won match with a known table and no invited opponent. The table
  // is tested first because it is dereferenced below. The gift box step runs for every settled
  // match, whatever its result.
  if (match.table && match.won && match.inviteUserId.empty()) {
    Shared<LeaguePointsAnimationController>().RaiseLeaguePointsGainedEvent(*match.table);
  }
  OpenEndGameGiftBox(screen, match);
}

void FollowMatches() {
  // Either manager may be absent, and each is handled on its own: without matchmaking only the
  // join subscription is left out, and without a user manager the match results are not followed.
  if (const auto joins = ServiceLocator::AsyncMatchmakingManager()) {
    joins->OnEventJoined.Subscribe(Shared<LeaguesPanelController>(), [](const std::string& type) {
      // Joining any other type of event leaves the league's group as it is.
      if (type == kLeagueEventType) Shared<LeaguesPanelController>().RefreshAfterNotification();
    });
  }
  const auto users = ServiceLocator::UserManager();
  if (!users) return;
  users->OnEndMatch.Subscribe(
      Shared<LeaguesPanelController>(), [](const cloud::TreskEndMatchEventArgs&) {
        // The outcome is read from the user manager, as the event's arguments are not used. A win
        // or a draw drops the cached group so that it is asked for again; after any other outcome
        // the cached group stays.
        const auto outcome = ServiceLocator::UserManager()->LastMatchOutcome;
        if (outcome == cloud::CloudMatchResult::Won || outcome == cloud::CloudMatchResult::Draw) {
          Shared<LeaguesPanelController>().InvalidateCachedContext();
        }
      });
}

/// A group as the server would send it, where the id ME is the player.
LeagueRoundStatus DriverRound(const std::string& status) {
  // Every group command passes through here, so text that cannot be parsed fails before a
  // controller or popup has been changed.
  auto round = FromJson<LeagueRoundStatus>(status, JsonMode::Graph);
  for (auto& row : round.leaderboard) {
    // Rows are edited in place. With the ids "u1" and "ME", the first stays as sent, and the
    // second gets the signed-in player's id and user, which lets later comparisons with
    // CurrentUserId find it.
    if (row.userId != "ME") continue;
    row.userId = navigation::CurrentUserId();
    row.user = data::CurrentUser();
  }
  return round;
}

/// Shows the group of a status as the server would send it, without asking the server.
Json ShowGroup(Driver&, const std::string& status) {
  auto& controller = Shared<LeaguesPanelController>();
  const auto round = DriverRound(status);
  auto context = MakeRef<LeaguesPanelContext>();
  context->Leaderboard = round.leaderboard;
  // The round info is passed on only together with rows, so an empty group reaches the panel
  // without a round even if the JSON names one.
  if (!round.leaderboard.IsEmpty()) context->RoundInfo = round.roundInfo;
  context->BoosterPopupEnabled = true;
  // Must come before the assignment: invalidating afterwards could drop the context that was just
  // put in place, and the panel would then ask the server.
  controller.InvalidateCachedContext();
  controller.cachedLeguesPanelContext = context;
  // Not awaited, so the command returns before the panel has finished opening.
  ServiceLocator::Navigator()->Open(kLeaguesMultiPanel).Forget();
  return {};
}

/// Shows a finished round's group as the server would send it, over the popup of its result.
Json ShowFinishedGroup(Driver&, const std::string& status) {
  const auto round = DriverRound(status);
  auto& popups = Shared<LeaguePopupController>();
  // NavigateTo is given only the type of popup, so the group and its round have to be on the
  // controller before it is called. They replace what the controller held.
  popups.leaderboard = round.leaderboard;
  popups.roundInfo = round.roundInfo;
  popups.NavigateTo(LeaguePopupController::Type::LeagueLeaderboard);
  return {};
}

/// Opens the elite league's popup on the player's row and the round of a group.
Json ShowElitePopup(Driver&, const std::string& status) {
  const auto round = DriverRound(status);
  auto parameters = MakeRef<EliteLeagueContinuePopup::Parameters>();
  parameters->roundInfo = round.roundInfo;
  const std::string me = navigation::CurrentUserId();
  for (const auto& row : round.leaderboard) {
    // Works because DriverRound has already turned ME into the player's id. If no row is the
    // player's, leaderboard keeps its default value and the popup is opened all the same.
    if (row.userId == me) parameters->leaderboard = row;
  }
  ServiceLocator::Navigator()
      ->Open(kEliteLeagueContinuePopup,
             MakeRef<navigation::NavigationParametersWrapper>(std::move(parameters)))
      .Forget();
  return {};
}

/// Offers a closed round's result as the server would send it.
Json ShowResult(Driver&, const std::string& result) {
  // Parsed directly and not through DriverRound, so the id ME is not replaced in a result.
  Shared<LeaguePopupController>().Show(FromJson<LeaguePlayerDataResult>(result, JsonMode::Graph));
  return {};
}

// Entries with a provider have their context supplied by it when they open. The popups without one
// depend on what their opener or a shared controller hands them, as ShowElitePopup and
// ShowFinishedGroup do.
void InstallScreens(AppBuilder& app) {
  navigation::AddScreen(app, kLeaguesMultiPanel, BuildLeaguesMultiPanel,
                        {.provider = navigation::ProviderOf<LeaguesPanelController>()});
  store::ShowTopBarOn(app, kLeaguesMultiPanel, {.badge = false});
  navigation::AddPopup(app, kBoosterPopup, BuildBoosterPopup);
  navigation::AddPopup(app, kLeaguePrize, BuildLeaguePrizePopup);
  navigation::AddPopup(app, kLeagueNoPrize, BuildLeagueNoPrizePopup);
  navigation::AddPopup(app, kLeagueChange, BuildLeagueChangePopup);
  navigation::AddPopup(app, kLeagueLeaderboard, BuildLeagueLeaderboardPopup);
  navigation::AddPopup(app, kHeroicLeagueWinner, BuildHeroicLeagueWinnerPopup);
  navigation::AddPopup(app, kLeagueEndPopup, BuildLeagueEndPopup);
  navigation::AddPopup(app, kRoundTournamentPrizePanel, BuildRoundTournamentPrizePanel);
  // Nothing opens it yet: it waits for the round's player row and dates from its caller.
  navigation::AddPopup(app, kEliteLeagueContinuePopup, BuildEliteLeagueContinuePopup);
  // Added here, next to the one popup that uses it as its provider.
  app.AddAsset<LeaguesChampionsContextProvider>();
  navigation::AddPopup(app, kLeagueChampionsPopup, BuildLeagueChampionsPopup,
                       {.provider = navigation::ProviderOf<LeaguesChampionsContextProvider>()});
  app.Add(navigation::HomeButton{
      .slot = navigation::HomeSlot::TopRight, .order = 20, .build = BuildLeagueHomeButton});
  // The badge is built from its place alone; the handle to the end-game screen is not needed and
  // stays unnamed.
  app.Add(match::EndGameRow{
      .slot = match::EndGameSlot::Rows,
      .build = [](Node place, Handle<match::EndGameUI>) { BuildLeaguePointsBadge(place); }});
}

// Only the exact words are taken: "On" or an empty text throws before the flag is touched, so a
// mistyped command cannot change the state unnoticed.
Json HoldLeaguePopups(Driver&, const std::string& state) {
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  // The sense is turned round: the command says whether popups show, the flag whether they are
  // held back. "off" stores true and "on" stores false.
  LeaguePopupsHeld() = state == "off";
  return {};
}

Json HoldLeagueTutorial(Driver&, const std::string& state) {
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  // Inverted like the popups' flag: "off" holds the tutorial back, "on" lets it run.
  LeagueTutorialHeld() = state == "off";
  return {};
}

}  // namespace

void Install(AppBuilder& app) {
  ServiceLocator::AddAsset<LeaguesManager>(app);
  app.AddAsset<LeagueLooksBinding>();
  // Code that asks the container for ui::ILeagueLooks gets the shared LeagueLooksBinding, so the
  // ui side needs to know only the interface.
  app.AddBindings(
      [](Container& container) { container.Bind<ui::ILeagueLooks>(Shared<LeagueLooksBinding>()); });
  app.AddAsset<LeagueBoosterShortCodes>();
  InstallLeagueBoosterPrize(app);
  app.AddAsset<LeagueRoundCache>();
  // The same controller type is registered twice, as a service and on the next line as a
  // special-event feature. Its panel and its event thus work on one shared instance and one cached
  // group.
  ServiceLocator::AddAsset<LeaguesPanelController>(app);
  events::AddSpecialEventFeature<LeaguesPanelController>(app);
  ServiceLocator::AddAsset<LeaguePopupController>(app);
  ServiceLocator::AddAsset<LeaguePointsAnimationController>(app);
  navigation::AddAuthority<LeaguesAuthority>(app);
  navigation::AddAuthority<LeagueEndAuthority>(app);
  navigation::AddAuthority<NewLeaguePopupAuthority>(app);
  // This provider supplies the context of the popup registered next, which names it through
  // ProviderOf.
  app.AddAsset<NewLeaguePopupContextProvider>();
  navigation::AddPopup(app, kNewLeaguePopup, BuildNewLeaguePopup,
                       {.provider = navigation::ProviderOf<NewLeaguePopupContextProvider>()});
  app.Add(match::MatchExtension{.settled = Settled});
  // Coins that a feature pays by a call of its own (a food truck's recipe) count for the round.
  app.Add(store::PrizesRedeemedListener{.heard = [](const List<Ref<data::IExtendedPrize>>& prizes,
                                                    const cloud::TeamChestV2Points& chestPoints) {
    // Such prizes arrive outside a match, so neither Settled nor the OnEndMatch handler sees them.
    // The cached group is dropped here and the points animation raised by hand.
    Shared<LeaguesPanelController>().InvalidateCachedContext();
    Shared<LeaguePointsAnimationController>().RaiseLeaguePointsGainedEvent(prizes);
    // Only the animation depends on this service. Without it the chest's cached context is still
    // dropped below, so its next reading includes the new points.
    if (const auto chest = ServiceLocator::TeamChestV2PointsAnimationController()) {
      chest->RaiseTeamChestPointsGainedEvent(chestPoints);
    }
    Shared<TeamChestController>().InvalidateCachedContext();
  }});
  // Deferred to the start because FollowMatches looks up the managers and the shared panel
  // controller the moment it runs; a manager not yet there would be skipped without a retry.
  app.OnStart(FollowMatches);
  InstallScreens(app);
  InstallDivisions(app);
  InstallDivisionBindings(app);
  InstallClubChest(app);
  InstallCups(app);
  InstallTournament(app);
  // The text before each function is the command's help. The league-group, league-last-group and
  // league-elite commands share one JSON shape, that of LeagueRoundStatus, so the same group can
  // be tried in all three.
  app.Add(DriverCommand{
      "league-group", "JSON: opens the leagues panel on that group, where the id ME is the player",
      ShowGroup});
  app.Add(DriverCommand{"league-result", "JSON: offers that closed round's result", ShowResult});
  app.Add(DriverCommand{"league-last-group",
                        "JSON: shows that finished round's group, where the id ME is the player",
                        ShowFinishedGroup});
  app.Add(DriverCommand{"league-elite",
                        "JSON: opens the elite league's popup on that group's round and the row ME",
                        ShowElitePopup});
  app.Add(DriverCommand{"league-popups",
                        "on|off: whether home shows the last round's result by itself",
                        HoldLeaguePopups});
  app.Add(DriverCommand{"league-tutorial",
                        "on|off: whether the leagues explain themselves at their first visit",
                        HoldLeagueTutorial});
}

}  // namespace tresk::competitions
