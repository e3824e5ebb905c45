/*
 * Wires the tournament into the app at install time: the controller as a located service and event
 * feature, then its panel, popups and authority, and last two hooks into the match flow. Both
 * hooks find the controller through the locator when they run and act only on tables it
 * recognises, so matches elsewhere leave the tournament untouched.
 */
#include "competitions/tournament/tournament_install.h"

#include "cloud/records/match_records.h"
#include "competitions/tournament/tournament_controller.h"
#include "competitions/tournament/tournament_panel.h"
#include "competitions/tournament/tournament_prizes.h"
#include "data/tables/table_config.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "match/join/game_hand_off.h"
#include "match/match_extension.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::competitions {
namespace {

/// A match at the tournament's tables changes the run: the screen asks the server again.
void MatchStarted(const cloud::TreskStartMatchResult*) {
  // The result argument is ignored: the table comes from the hand-off, which must still hold it
  // when this runs. With none there, the cached status stays.
  const auto table = *match::GameHandOff::table;
  const auto controller = ServiceLocator::TournamentController();
  if (table && controller && controller->IsTournamentTable(table->id)) {
    controller->InvalidateCachedContext();
  }
}

/// The refund of a match of the run, the day's free one too, keeps the run going and gives that
/// free match back.
bool RefundGivesTheRunBack(const data::TableConfig& table) {
  const auto controller = ServiceLocator::TournamentController();
  // Decided by table id alone, so a paid and a free match get the same answer; without a
  // controller it is false.
  return controller && controller->IsTournamentTable(table.id);
}

}  // namespace

void InstallTournament(AppBuilder& app) {
  ServiceLocator::AddAsset<TournamentController>(app);
  events::AddSpecialEventFeature<TournamentController>(app);
  // The lookup waits for the start callback, and a missing controller just leaves the button
  // template unassigned.
  app.OnStart([] {
    if (const auto controller = ServiceLocator::TournamentController()) {
      controller->tournamentHomeButtonPrefab = Template(BuildTournamentHomeButton);
    }
  });
  navigation::AddScreen(app, kTournamentPanel, BuildTournamentPanel,
                        {.provider = navigation::ProviderOf<TournamentController>()});
  // Popups given this provider share the panel's controller, so a continue that changes the cached
  // status in place reaches them too.
  const auto withContext = navigation::ProviderOf<TournamentController>();
  navigation::AddPopup(app, kTournamentIntroPopup, BuildTournamentIntroPopup);
  navigation::AddPopup(app, kTournamentFreeMatchPopup, BuildTournamentFreeMatchPopup);
  navigation::AddPopup(app, kTournamentTutorialPopup, BuildTournamentTutorialPopup,
                       {.provider = withContext});
  navigation::AddPopup(app, kTournamentLostLastPopup, BuildTournamentLostLastPopup,
                       {.provider = withContext});
  navigation::AddPopup(app, kTournamentRedeemPopup, BuildTournamentRedeemPopup,
                       {.provider = withContext});
  navigation::AddPopup(app, kTournamentAboutToEndPopup, BuildTournamentAboutToEndPopup);
  navigation::AddPopup(app, kTournamentRedeemIapPrizesPopup, BuildTournamentRedeemIapPrizesPopup);
  navigation::AddPopup(app, kTournamentResetPrizePopup, BuildTournamentResetPrizePopup);
  navigation::AddAuthority<TournamentAuthority>(app);
  // Designated initializers must keep the order in which MatchExtension declares its fields.
  app.Add(match::MatchExtension{.refundGivesBack = RefundGivesTheRunBack, .started = MatchStarted});
}

}  // namespace tresk::competitions
