#include <algorithm>

#include "cloud/i_user_manager.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/club_war_tables.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "match/anti_auto_clicker/anti_auto_clicker_manager.h"
#include "match/join/before_table_opens.h"
#include "match/join/game_hand_off.h"
#include "match/join/i_online_joins.h"
#include "match/join/join_room_controller.h"
#include "match/join/video_multiplier.h"
#include "navigation/navigator.h"
#include "platform/base/guid.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/scene/registry.h"
#include "rules/game_initializer.h"

namespace tresk::match {
namespace {

std::string InviteUserIdOf(const JoinOperationArgs& args) {
  if (!args.inviteData) return {};
  return args.inviteData->user ? args.inviteData->user->UserId : "unknown";
}

cloud::TreskStartMatchOptions TakeStartOptions(const JoinOperationArgs& args) {
  cloud::TreskStartMatchOptions options;
  // What the chooser asked of the club championship, which the server allows or refuses.
  options.tableMultiplier = std::max(1, args.matchMultiplier);
  options.enableVideoMultiplier = video_multiplier::IsSet(video_multiplier::kRequested);
  BetterPrefs::DeleteKey(video_multiplier::kRequested);
  // A match that was abandoned leaves its confirmation behind.
  BetterPrefs::DeleteKey(video_multiplier::kConfirmed);
  return options;
}

/// How long a match handed to a callback holds off other joins, at most: the screens that take one
/// open its table after an animation of a few seconds.
constexpr double kSecondsForTheTable = 20;

/// Asked at every start: a war's table may be played with a gem. A war that cannot tell spends
/// none.
Task<bool> UsesGems(std::string tableId) {
  const auto* war = data::ClubWarOfTable(tableId);
  if (!war || !war->usesGems) co_return false;
  const auto uses = co_await Settled(war->usesGems(std::move(tableId)));
  if (!uses) ServiceLocator::Log()->Warning("Gems unknown: " + uses.Error().Message());
  co_return uses&& uses.Value();
}

}  // namespace

Promise<> JoinRoomController::OnOperationDone(Ref<JoinOperation> op, JoinOperationArgs args,
                                              Ref<rules::MatchState> previousMatch,
                                              bool rematchAsked,
                                              DoneCallback operationDoneCallBack) {
  if (!rematchAsked && ServiceLocator::Navigator()->IsOpenOrOpening(kGameTablePanel)) {
    // Another table opened while this join searched: the player stays at it. The match found is
    // left, so that nobody waits at its table, and the join ends as called off, with nothing paid.
    if (online_ && op->OpMode() == data::PlayMode::Multiplayer) co_await Settled(online_->Leave());
    throw CancelledError("Another table opened during the search");
  }
  startingMatch_ = true;
  const ScopeGuard started([this] { startingMatch_ = false; });

  navigation::NavigationArgs navArgs = args.openGamePanelNavigationArgs.ValueOr({});
  navArgs.unloadCachedScenes = true;
  // A table whose graphics do not load is played with the stock ones.
  const auto preparations = Registry<BeforeTableOpens>::All();
  for (const auto& preparation : preparations) co_await Settled(preparation.prepare(args.table));
  HandOff(op, args, previousMatch);
  if (!previousMatch || rematchAsked) co_await CallStartMatch(op, args);

  if (operationDoneCallBack) {
    args.openGamePanelNavigationArgs = navArgs;
    AwaitTable();
    operationDoneCallBack(op, args);
    co_return;
  }
  navArgs.chainNavigation = true;
  co_await ServiceLocator::Navigator()->Open(kGameTablePanel, navArgs);
}

void JoinRoomController::AwaitTable() {
  tableOpens_.Cancel();
  tableAwaitedUntil_ = DateTime::UtcNow().AddSeconds(kSecondsForTheTable);
  // Another join taken meanwhile would pay a second start and write its own game over this one's,
  // which the table is about to deal.
  tableOpens_ = ServiceLocator::Navigator()->AddPanelTransitionEvent(
      kGameTablePanel, navigation::TransitionType::START_TRANSITION_TO,
      {this, [this] { tableOpens_.Cancel(); }});
}

bool JoinRoomController::AwaitsTable() const {
  return tableOpens_.IsActive() && DateTime::UtcNow() < tableAwaitedUntil_;
}

void JoinRoomController::HandOff(const Ref<JoinOperation>& op, const JoinOperationArgs& args,
                                 const Ref<rules::MatchState>& previousMatch) {
  RememberMatch(op);
  const data::TableConfig& table = *args.table;
  const auto match = MakeRef<rules::MatchState>(table.rules, table.maxPlayers, table.pointsToWin);
  if (KeepsStarter(previousMatch)) {
    ServiceLocator::Log()->Verbose("[JOINROOM] Force startingPlayerId to {0}",
                                   previousMatch->startingPlayerId);
    match->startingPlayerId = previousMatch->startingPlayerId;
  }
  *GameHandOff::table = args.table;
  *GameHandOff::gameInitializer = rules::GameInitializer(match, op->MatchSeed);
}

bool JoinRoomController::KeepsStarter(const Ref<rules::MatchState>& previousMatch) const {
  const auto last = LastJoinOperation();
  const bool hasPrevious = static_cast<bool>(previousMatch);
  const bool isRematch = online_ && online_->IsRematch(*last);
  const int seats = last->JoinArgs.table->maxPlayers;
  const bool samePlayers = SamePlayers(last, PreviousJoinOperation());
  const bool enabled = data::RemoteConfig()->SyncGameTimeoutsConfig()->keepStarterOnRematch;
  ServiceLocator::Log()->Verbose(
      "[JOINROOM] Check for starting player:\nprevious: {0}\nlast is rematch: {1}\n"
      "last players: {2}\nsame players: {3}\nconfig enabled: {4}",
      hasPrevious, isRematch, seats, samePlayers, enabled);
  return hasPrevious && isRematch && seats == 2 && samePlayers && enabled;
}

Promise<> JoinRoomController::CallStartMatch(Ref<JoinOperation> op, JoinOperationArgs args) {
  cloud::StartMatch matchData;
  matchData.matchConfigKey = args.table->id;
  matchData.matchId = op->OpMode() == data::PlayMode::Multiplayer ? *online_->SessionId()
                                                                  : Guid::NewGuid().ToString();
  const auto players = op->Players.Select([](const auto& player) { return player->UserId; });

  auto options = TakeStartOptions(args);
  options.useGems = co_await UsesGems(args.table->id);
  ServiceLocator::Log()->Debug("GameUI - StartMatch - UserLoader StartMatch");
  const auto answer = co_await Settled(ServiceLocator::UserManager()->StartMatch(
      matchData, args.table, InviteUserIdOf(args), players, options));
  if (!answer && online_) co_await Settled(online_->Leave());

  const cloud::TreskStartMatchResult result = answer.Value();
  op->UpdateStartMatchResult(result);
  op->UpdateMatchId(matchData.matchId);
  if (!result.Confirm) co_return;
  ServiceLocator::AntiAutoClickerManager()->StartMatch();
  if (result.Resp && result.Resp->VideoMultiplierEnabled) {
    BetterPrefs::SetBool(video_multiplier::kConfirmed, true);
  }
}

}  // namespace tresk::match
