/*
 * Lets a join be answered with a prepared result instead of a played match.
 * OpenInstantEndMatchMenu shows the menu and waits on developerChoice_; a button reaches
 * InstantEndMatch, which either lets the join go on to a normal match or starts ExecuteMatchFlow.
 * That flow sends the start and then the end under one match id, and on success refreshes what the
 * outcome touches and returns to the screen below. Both halves share tableConfig_, so the menu has
 * to be opened before a choice can be made.
 */
#include "devtools/instant_end/developer_instant_end_match_service.h"

#include "cloud/context/i_korvex_cloud_context.h"
#include "cloud/i_user_manager.h"
#include "cloud/records/capture_list.h"
#include "cloud/records/match_records.h"
#include "cloud/records/match_result.h"
#include "club_wars/gems/gems.h"
#include "club_wars/medieval_war/medieval_war_controller.h"
#include "competitions/championship/club_division_championship_controller.h"
#include "competitions/club_chest/team_chest_controller.h"
#include "competitions/leagues/leagues_panel_controller.h"
#include "competitions/tournament/tournament_controller.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "events/aycw/aycw_controller.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/join_operation_context.h"
#include "match/match_extension.h"
#include "navigation/navigator.h"
#include "platform/base/guid.h"
#include "platform/engine/scene/scenes.h"

namespace tresk::devtools {
namespace {

constexpr std::string_view kEnableVideoMultiplier = "enable_video_multiplier";
constexpr std::string_view kVideoMultiplierConfirmSeen = "video_multiplier_confirm_seen";

// Filled by position: card, taken, then isTresk, which is false when left out.
struct PreparedCapture {
  int card;
  List<int> taken;
  bool isTresk = false;
};

// Puts all the captures, in the order given, into one CaptureList inside one GameCaptures, so even
// ten captures come back as a list with a single element.
List<cloud::GameCaptures> CapturesOf(std::initializer_list<PreparedCapture> prepared) {
  cloud::CaptureList list;
  for (const PreparedCapture& capture : prepared) {
    list.AddCapture(capture.card, capture.taken, capture.isTresk);
  }
  cloud::GameCaptures captures;
  captures.captures.Add(list);
  return {captures};
}

// Filled by position, so the order of the fields matters. The prepared records keep two rules:
// totalPoints is the sum of primiera, golds, goldSeven and cards, and it equals the entry of
// matchScore at index teamId. A changed figure needs its counterparts changed as well.
struct Figures {
  int teamId;
  cloud::CloudMatchResult result;
  int primiera, golds, goldSeven, cards, handsWon, totalPoints;
  List<int> matchScore;
  int drawn;
};

cloud::CloudOpsMatchResult ResultOf(const Figures& figures) {
  // Won1 does not settle the outcome, as the result field is overwritten from the figures below.
  cloud::CloudOpsMatchResult made(rules::MatchResult::Won1, figures.teamId);
  cloud::CloudOpsMatchResult* result = &made;
  result->teamId = figures.teamId;
  result->result = figures.result;
  result->primiera = figures.primiera;
  result->golds = figures.golds;
  result->goldSeven = figures.goldSeven;
  result->goldKing = 0;
  result->cards = figures.cards;
  result->napola = 0;
  result->maxNapolaH = 0;
  result->treske = 0;
  result->maxTreskeH = 3;
  result->handsPlayed = 1;
  result->handsWon = figures.handsWon;
  result->totalPoints = figures.totalPoints;
  result->matchScore = figures.matchScore;
  result->drawn = figures.drawn;
  return made;
}

/// Takes the join's spinner away, once no navigation runs.
Promise<> LeaveTheSpinner() {
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  co_await navigator->BackFrom(match::kJoinRoomSpinner);
}

// The service keeps no reference to the menu and searches the scenes at each call, inactive
// objects included. Without a manager or a menu node nothing happens.
void ShowMenu(bool shown) {
  const auto manager =
      Scenes::FindComponent<DeveloperInstantEndMatchMenuManager>(Inactive::Include);
  if (manager && manager->menu && manager->menu.ActiveSelf() != shown) {
    manager->menu.SetActive(shown);
  }
}

}  // namespace

// Team 1 takes all four points, 1 + 1 + 1 + 1 = 4, which is matchScore[1] in {3, 4}.
EndMatchData EndMatchData::Won() {
  return {ResultOf({1, cloud::CloudMatchResult::Won, 1, 1, 1, 1, 1, 4, {3, 4}, 0}),
          CapturesOf({{17, {6, 30}},
                      {5, {14, 20}},
                      {4, {2, 21}},
                      {12, {10, 11}},
                      {37, {7}},
                      {26, {36}},
                      {32, {22}},
                      {39, {29}},
                      {18, {8}},
                      {-1, {27}}})};
}

// Team 0 has the point for cards alone, so totalPoints is 1, as is matchScore[0] in {1, 3}.
EndMatchData EndMatchData::Lost() {
  return {ResultOf({0, cloud::CloudMatchResult::Lost, 0, 0, 0, 1, 0, 1, {1, 3}, 0}),
          CapturesOf({{11, {1}},
                      {7, {32, 34}},
                      {23, {33}},
                      {12, {22}},
                      {17, {37}},
                      {9, {19}},
                      {35, {5}},
                      {18, {38}},
                      {25, {15}},
                      {-1, {3, 6, 4, 27}}})};
}

// Primiera and goldSeven count, 1 + 0 + 1 + 0 = 2, and both sides stand at 2; drawn is set in this
// record only.
EndMatchData EndMatchData::Drawn() {
  return {ResultOf({0, cloud::CloudMatchResult::Draw, 1, 0, 1, 0, 0, 2, {2, 2}, 1}),
          CapturesOf({{15, {1, 3}, true}, {7, {26, 30}}, {6, {36}}, {9, {21, 37}}})};
}

// The -1 of the Play button must not get here, since it would count as a loss; InstantEndMatch
// returns before that.
EndMatchData EndMatchData::ForChoice(int winner) {
  if (winner == 0) return Drawn();
  if (winner == 1) return Won();
  return Lost();
}

// One choice is pending at a time. A second caller waits for the first, and checks again in a loop
// because another waiter may have opened the menu meanwhile. The result is true when the match is
// ended here and false when it is to be played.
Promise<bool> DeveloperInstantEndMatchService::OpenInstantEndMatchMenu(
    Ref<data::TableConfig> table) {
  while (developerChoice_) co_await developerChoice_->GetTask();
  tableConfig_ = table;
  developerChoice_.Emplace();
  // Taken before the menu shows and kept locally, because InstantEndMatch empties developerChoice_
  // before it completes the task.
  const auto choice = developerChoice_->GetTask();
  ShowMenu(true);
  const bool instant = co_await choice;
  co_return instant;
}

// Valid only while a choice is pending; a second press after the first was accepted throws.
void DeveloperInstantEndMatchService::InstantEndMatch(int choice) {
  if (!tableConfig_ || !developerChoice_) {
    throw InvalidOperationError(
        "JoinOperationContext Never initialized, call OpenInstantEndMatchMenu before this");
  }
  ShowMenu(false);
  // Moved out before it is completed, so that a caller waiting in OpenInstantEndMatchMenu finds
  // the slot free when it wakes and can put its own choice there.
  const auto choiceSource = std::exchange(developerChoice_, {});
  if (choice < 0) {
    choiceSource->TrySetResult(false);
    return;
  }
  // Not awaited: the join gets its answer while the match flow is still talking to the server.
  ExecuteMatchFlow(choice).Forget();
  choiceSource->TrySetResult(true);
}

Promise<> DeveloperInstantEndMatchService::ExecuteMatchFlow(int winner) {
  if (!tableConfig_) co_return;
  // A local reference, since the next opening of the menu replaces tableConfig_ while this flow
  // may still be running.
  const auto table = tableConfig_;
  const std::string matchId = Guid::NewGuid().ToString();
  // The end is sent only if the start succeeded. After either failure just the spinner is removed:
  // no event is raised and the screen is not reopened.
  if (!co_await StartTheMatch(table, matchId) || !co_await EndTheMatch(table, matchId, winner)) {
    co_await LeaveTheSpinner();
    co_return;
  }
  BetterPrefs::DeleteKey(kVideoMultiplierConfirmSeen);
  // The war's hill shows the outcome and the fireball from the status that a match's end reloads.
  auto& war = Shared<club_wars::MedievalWarController>();
  if (const auto config = war.Config(); config && config->IsWarTable(table->id)) {
    co_await Settled(war.ForceReloadStatusContext());
  }
  onEndMatch.RaiseGuarded();
  // The spinner goes first, because ComeBack decides by the panels that are visible.
  co_await LeaveTheSpinner();
  co_await ComeBack();
}

Promise<bool> DeveloperInstantEndMatchService::StartTheMatch(Ref<data::TableConfig> table,
                                                             std::string matchId) {
  const auto users = ServiceLocator::UserManager();
  cloud::StartMatch start;
  start.matchId = matchId;
  start.matchConfigKey = table->id;
  const List<std::string> players{users->CurrentUser()->UserId, ""};

  cloud::TreskStartMatchOptions options;
  options.enableVideoMultiplier = BetterPrefs::GetBool(kEnableVideoMultiplier, false);
  // The choice holds for one match: it is used up here, even if the start then fails.
  BetterPrefs::DeleteKey(kEnableVideoMultiplier);
  const auto championship = ServiceLocator::ClubDivisionChampionshipController();
  // Without a championship controller the multiplier is the neutral 1.
  options.tableMultiplier = championship ? championship->MatchMultiplier(table->id, false) : 1;
  // A failed query counts as not using gems and does not stop the start.
  const auto gems = co_await Settled(club_wars::GemsUsage::IsUsingGems(table->id));
  options.useGems = gems && gems.Value();

  // The features that keep what a match at their table changes hear of its start, as from a
  // table's.
  for (const match::MatchExtension* extension : match::MatchExtensions()) {
    // The callback is optional, so an extension may leave it unset.
    if (extension->starting) extension->starting(*table);
  }
  // Settled turns a failure into a value, so the steps below still run and the caller gets false
  // instead of an exception.
  const auto started = co_await Settled(users->StartMatch(start, table, "", players, options));
  // As a match seated at the tournament's tables does, the start drops the run that its screen
  // shows.
  if (const auto tournament = ServiceLocator::TournamentController();
      tournament && tournament->IsTournamentTable(table->id)) {
    tournament->InvalidateCachedContext();
  }
  // The start holds the gains until the match ends; here the match ends at once, or never. A
  // start told lets them go and keeps the piggy banks that its answer holds, with this match's
  // share, as a table's does once it shows; one refused or lost has let them go already.
  if (started) users->StartMatch_AfterDeltaOperation();
  if (!started) {
    ServiceLocator::Log()->Warning("[DeveloperInstantEndMatch] The start failed: {0}",
                                   started.Error().Message());
  }
  co_return static_cast<bool>(started);
}

Promise<bool> DeveloperInstantEndMatchService::EndTheMatch(Ref<data::TableConfig> table,
                                                           std::string matchId, int winner) {
  const auto users = ServiceLocator::UserManager();
  const EndMatchData data = EndMatchData::ForChoice(winner);
  users->SaveUserBeforeDeltaOperation();
  // A loss leaves both cached contexts as they are.
  if (data.MatchResult.result == cloud::CloudMatchResult::Won ||
      data.MatchResult.result == cloud::CloudMatchResult::Draw) {
    Shared<competitions::LeaguesPanelController>().InvalidateCachedContext();
    Shared<competitions::TeamChestController>().InvalidateCachedContext();
  }
  cloud::TreskEndMatchNonDurable end;
  end.matchConfigKey = table->id;
  // The id sent with the start, which ties the two calls to the same match.
  end.matchId = matchId;
  end.matchResult = data.MatchResult;
  end.inviteUserId = "";
  end.captures = data.Captures;
  const auto context = Services::Get<cloud::IKorvexCloudContext>()->UserContext();
  const auto ended = co_await Settled(context->TreskEndMatchNonDurable(end, {}));
  if (!ended) {
    ServiceLocator::Log()->Warning("[DeveloperInstantEndMatch] The end failed: {0}",
                                   ended.Error().Message());
  }
  co_return static_cast<bool>(ended);
}

// Has two ways out: if the climb's panel is on top or directly under the top panel, it goes back
// to it; otherwise it opens the top panel anew.
Promise<> DeveloperInstantEndMatchService::ComeBack() {
  const auto navigator = ServiceLocator::Navigator();
  while (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  const auto visible = navigator->GetCurrentVisiblePanels();
  if (visible.IsEmpty()) co_return;
  // The climb's panel under the match shows the match's outcome once the table is gone: only what
  // still stands over it goes, so that the player stays on the climb.
  const int count = visible.Count();
  // An index into the visible panels, whose last element is the top one, or -1 when the climb is
  // in neither of the two top places. The count is tested first so that a single panel is not
  // looked up at index -1.
  const int climb = visible[count - 1] == events::kAYCWMainPanel                ? count - 1
                    : count > 1 && visible[count - 2] == events::kAYCWMainPanel ? count - 2
                                                                                : -1;
  if (climb >= 0) {
    Shared<events::AYCWController>().RefreshContext();
    // One step back for each panel above the climb: with three panels and the climb at index 1, 3
    // - 1 - 1 = 1 step; with the climb on top, none.
    for (int above = count - 1 - climb; above > 0; --above) co_await navigator->Back();
    co_return;
  }
  navigation::NavigationArgs args;
  // The panel is already visible, so it has to be told to enter again in order to show the new
  // state.
  args.forceReenterPanel = true;
  co_await navigator->Open(visible.Last(), args);
}

Ref<IDeveloperInstantEndMatchService> DeveloperInstantEndMatchServiceProvider::CreateInstance() {
  return MakeRef<DeveloperInstantEndMatchService>();
}

// Looks the service up at each press, so the menu can be built before the service exists.
void DeveloperInstantEndMatchMenuManager::InstantEndMatch(int choice) {
  Services::Get<IDeveloperInstantEndMatchService>()->InstantEndMatch(choice);
}

}  // namespace tresk::devtools
