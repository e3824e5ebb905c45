/*
 * Takes a table choice from the tap to the opened table. Join may first show the developer's menu;
 * JoinMatch then picks the operation for the table's mode and JoinInternal runs it, with a second
 * search or a switch to bots when a search fails. Rematch and FakeRematch go through RunRematch,
 * without those fallbacks. Both paths end in OnOperationDone, which hands the match over and opens
 * its table. Started operations are kept in operations_, whose last entry is the one that can
 * still be aborted, and matches in matches_. IsJoining combines the stages of a join to keep a
 * second one out.
 */
#include "match/join/join_room_controller.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/bot_configs.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/game_session_provider.h"
#include "match/join/i_developer_instant_end_match_service.h"
#include "match/join/i_online_joins.h"
#include "match/join/invite_errors.h"
#include "match/join/join_operation_context.h"
#include "match/join/offline_join_random_operation.h"
#include "match/join/tresk_bot_factory.h"
#include "match/session/errors.h"
#include "match/tutorial/tutorial_operation.h"
#include "navigation/navigator.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/scene/container.h"

namespace tresk::match {
namespace {

using data::PlayMode;

/// The running one and the two before it.
constexpr int kRememberedOperations = 3;

std::string TypeOf(const JoinOperation& op) { return ShortTypeName(typeid(op)); }

/// The multiplayer service logs every failure of an accept itself.
bool AcceptsAnInvite(const JoinOperationArgs& args) {
  return args.inviteData && (args.inviteType == InviteType::Incoming ||
                             args.inviteType == InviteType::ClubChallengeIncoming);
}

// Seats `first` at 0 and keeps the order round the table: A, B, C, D rotated to C gives C, D, A,
// B. If `first` is not among the players, the order stays as it is.
SeatedPlayers RotatedTo(const SeatedPlayers& players, const Ref<data::TreskUser>& first) {
  const int seat = std::max(0, players.FindIndex([&](const auto& p) { return p->Equals(first); }));
  return players.Skip(seat).Concat(players.GetRange(0, seat));
}

}  // namespace

/// One join, whose operation is replaced when it is retried or falls back to bots.
struct JoinRoomController::Search : RefCounted {
  // Points at the operation that runs now, so after a fallback it is the bots' one that is
  // reported and handed over.
  Ref<JoinOperation> op;
  JoinOperationArgs args;
  // Checked when a matchmaking failure comes too late for a second search, and when a random
  // search times out.
  bool allowOfflineFallback = false;
  // Keeps the outcome of the search from being sent twice, however many operations the join goes
  // through.
  bool sentAnalytic = false;
};

// online_ stays empty unless online play is bound and available, and PickOperation then gives a
// Multiplayer table an offline join.
void JoinRoomController::Inject(Container& container) {
  container.Fill(botFactory, pt);
  sessions_ = container.TryResolve<GameSessionProvider>();
  if (const auto online = container.TryResolve<IOnlineJoins>(); online && online->Available()) {
    online_ = online;
  }
}

// A tap by a developer may end here, without a search, when the menu yields an instant end. Tables
// of the tutorial mode and invites skip the menu.
Promise<> JoinRoomController::Join(JoinOperationArgs args, bool allowOfflineFallback,
                                   DoneCallback operationDoneCallBack) {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  // The first run's tutorial match is played: its start waits for the table that it opens.
  if (user && user->IsDeveloper() && !args.inviteData &&
      args.table->playMode != data::PlayMode::Tutorial) {
    if (const auto instant = Services::GetIfRegistered<IDeveloperInstantEndMatchService>()) {
      // The developer's choice is the join's first step: a screen that holds while its table is
      // on its way, and took the tap for this join, holds from here on.
      ++choosing_;
      // The guard must end with this block, before JoinMatch runs: RefuseSecondJoin counts
      // choosing_ and would turn this very join away. It also lowers the count when the menu
      // fails.
      const ScopeGuard chosen([this] { --choosing_; });
      if (co_await instant->OpenInstantEndMatchMenu(args.table)) co_return;
    }
  }
  co_await JoinMatch(std::move(args), allowOfflineFallback, std::move(operationDoneCallBack));
}

Promise<> JoinRoomController::JoinMatch(JoinOperationArgs args, bool /*allowOfflineFallback*/,
                                        DoneCallback operationDoneCallBack) {
  RefuseSecondJoin();
  // As a club challenge's, which is joined wherever it finds the player. A table that is still
  // coming in counts: the match handed to it holds off other joins only until it starts to open,
  // and its scene reads its players and its kind of room from the last join.
  if (ServiceLocator::Navigator()->IsOpenOrOpening(kGameTablePanel)) throw MatchInProgressError();
  // Shared and counted, since the coroutines below replace its operation while this one waits, and
  // read it again afterwards.
  const auto search = MakeRef<Search>();
  search->op = PickOperation(args);
  if (!search->op) throw JoinOperationException("Invalid Operation Parameters");
  search->args = args;
  search->allowOfflineFallback = args.table->fallbackToOffline;

  ServiceLocator::Log()->Verbose("[JOINROOM] Start new Operation {0}", TypeOf(*search->op));
  // Both are reset before the search starts: RetryOrFallBack decides by them, and the reported
  // waiting time runs from here through a second search as well.
  matchmakingStartedAt = DateTime::UtcNow();
  matchmakingTries = 0;
  ReportStart(*search);
  co_await JoinInternal(search);
  ServiceLocator::Log()->Verbose("[JOINROOM] {0} is done", TypeOf(*search->op));
  const bool accepted = args.inviteType == InviteType::Incoming;
  // The error is held rather than thrown, so that the spinner can be closed with awaits before it
  // goes on to the caller.
  const auto done = co_await Settled(
      OnOperationDone(search->op, std::move(args), {}, false, operationDoneCallBack));
  if (done) co_return;
  // An accepted invite's spinner belongs to the join alone, no screen runs it: when the match then
  // fails to start, nobody else takes it away.
  if (accepted) {
    const auto navigator = ServiceLocator::Navigator();
    // A navigation under way is waited for before the spinner is taken back.
    if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
    co_await navigator->BackFrom(kJoinRoomSpinner);
  }
  done.Error().Throw();
}

// The operation is picked before anything starts, so a rematch without a previous join or a live
// session is refused with the last match still on record.
Promise<> JoinRoomController::Rematch(Ref<rules::MatchState> previousMatch) {
  RefuseSecondJoin();
  co_await RunRematch(PickRematch(*RequireLastJoin()), previousMatch, "Rematch");
}

// Plays the last match's players again in an offline join, whatever the table's mode, with the
// current player rotated to seat 0. It needs no game session, unlike a Multiplayer rematch.
Promise<> JoinRoomController::FakeRematch(Ref<rules::MatchState> previousMatch) {
  RefuseSecondJoin();
  const auto last = RequireLastJoin();
  co_await RunRematch(OfflineJoin(RotatedTo(last->Players, last->JoinArgs.currentUser)),
                      previousMatch, "Fake rematch");
}

// Reaches a search only: once its operation is done, the start of the match that follows is not
// stopped from here.
void JoinRoomController::AbortCurrent() {
  if (const auto op = CurrentJoinOperation()) return op->Abort();
  ServiceLocator::Log()->Warning("[JOINROOM] Trying to abort but no Join Op is running");
}

void JoinRoomController::AbortJoinOfInvite(const std::string& inviteId) {
  const auto op = CurrentJoinOperation();
  // An invite that is being sent has an empty id, so an empty one must not match it.
  if (!op || inviteId.empty()) return;
  const auto& invite = op->JoinArgs.inviteData;
  if (invite && invite->inviteId == inviteId) op->Abort();
}

// A failed operation is done too, because Start sets Finished before it reads the result that
// throws. One that is remembered but not yet started still counts as running.
Ref<JoinOperation> JoinRoomController::CurrentJoinOperation() const {
  if (operations_.IsEmpty() || operations_.Last()->IsDone()) return {};
  return operations_.Last();
}

// Records an operation that did not come through Join. It is dropped while another one runs, which
// would otherwise no longer be last and could not be aborted.
void JoinRoomController::AddLastOperation(Ref<JoinOperation> op) {
  if (CurrentJoinOperation()) return;
  RememberMatch(op);
  Remember(std::move(op));
  ServiceLocator::Log()->Verbose("[JOINROOM] Added new last operation");
}

// Seats do not matter: A, B and B, A are the same players. A missing operation or a different
// number of players gives false.
bool JoinRoomController::SamePlayers(const Ref<JoinOperation>& opA, const Ref<JoinOperation>& opB) {
  if (!opA || !opB || opA->Players.Count() != opB->Players.Count()) return false;
  return opA->Players.All(
      [&](const auto& a) { return opB->Players.Any([&](const auto& b) { return a->Equals(b); }); });
}

// Each term covers one stage: a search, the developer's menu, the start of a match, and a match
// handed to a callback whose table has yet to open. Without one of them a second join could slip
// in at that stage.
bool JoinRoomController::IsJoining() const {
  return CurrentJoinOperation() || choosing_ > 0 || startingMatch_ || AwaitsTable();
}

void JoinRoomController::RefuseSecondJoin() const {
  if (IsJoining()) throw JoinBusyError();
}

// Empty for arguments that lead to no operation, such as a missing table; JoinMatch turns that
// into an error. forceSinglePlayer goes before the table's mode.
Ref<JoinOperation> JoinRoomController::PickOperation(const JoinOperationArgs& args) const {
  if (!args.table) return {};
  if (args.forceSinglePlayer) return OfflineJoin();
  switch (args.table->playMode) {
    case PlayMode::SinglePlayer:
      return OfflineJoin();
    case PlayMode::Tutorial:
      if (args.table->IsTutorialTable()) return MakeRef<TutorialOperation>();
      return MakeRef<TrainingOperation>(botFactory, pt);
    case PlayMode::Training:
      return MakeRef<TrainingOperation>(botFactory, pt);
    case PlayMode::Multiplayer:
      if (!online_) return OfflineJoin();
      return args.inviteData ? online_->CreateInvite(args) : online_->CreateRandomSearch();
  }
  return {};
}

// The table's mode decides, not how the match was really played: a Multiplayer table that was
// played against bots is refused here when there is no live session. The offline kinds are given
// the last players again.
Ref<JoinOperation> JoinRoomController::PickRematch(const JoinOperation& last) const {
  switch (last.JoinArgs.table->playMode) {
    case PlayMode::SinglePlayer:
      return OfflineJoin(last.Players);
    case PlayMode::Training:
      return MakeRef<TrainingOperation>(botFactory, pt, last.Players);
    case PlayMode::Multiplayer:
      if (online_ && online_->SessionId()) return online_->CreateRematch();
      throw JoinOperationException("Attempted to rematch w/out game session");
    case PlayMode::Tutorial:
      break;
  }
  throw JoinOperationException("Invalid Operation Parameters");
}

Ref<JoinOperation> JoinRoomController::OfflineJoin(Optional<SeatedPlayers> fixedPlayers) const {
  return MakeRef<OfflineJoinRandomOperation>(botFactory, pt, std::move(fixedPlayers));
}

Ref<JoinOperation> JoinRoomController::RequireLastJoin() const {
  if (auto last = LastJoinOperation()) return last;
  throw JoinOperationException("Attempted to rematch w/out previous joins");
}

// Counts back from the newest: with two matches, 0 gives index 1 and 1 gives index 0. Beyond the
// oldest the result is null.
Ref<JoinOperation> JoinRoomController::MatchOperation(int fromLast) const {
  return fromLast < matches_.Count() ? matches_[matches_.Count() - 1 - fromLast] : nullptr;
}

// Removing first keeps an operation that is recorded twice from filling both places. With A, B
// held, adding B leaves A, B, and adding C leaves B, C. Searches go to operations_ instead, so a
// failed one pushes no match out.
void JoinRoomController::RememberMatch(const Ref<JoinOperation>& op) {
  matches_.Remove(op);
  matches_.Add(op);
  if (matches_.Count() > 2) matches_.RemoveAt(0);
}

void JoinRoomController::Remember(Ref<JoinOperation> op) {
  operations_.Add(std::move(op));
  if (operations_.Count() > kRememberedOperations) operations_.RemoveAt(0);
}

Promise<> JoinRoomController::StartOperation(Ref<JoinOperation> op, JoinOperationArgs args) {
  // Remembered before it starts, so that AbortCurrent and IsJoining see it from its first step.
  Remember(op);
  return op->Start(std::move(args));
}

// Failures pass two stages: a matchmaking error may bring a second search or bots, and whatever is
// still an error then goes to FallBackOnTimeout, which throws it on unless bots may replace a
// timed out search.
Promise<> JoinRoomController::JoinInternal(Ref<Search> search) {
  auto outcome = co_await Settled(StartOperation(search->op, search->args));
  if (outcome) co_return ReportMatchmaking(*search, {});
  const ErrorPtr first = outcome.Error();
  if (first.Is<MatchmakingException>()) {
    // Reported before the retry, so the first search counts as failed even if a second one or bots
    // save the join. The call after the retry then sends nothing.
    ReportMatchmaking(*search, first);
    outcome = co_await Settled(RetryOrFallBack(search, first));
    if (outcome) co_return;
  }
  ReportMatchmaking(*search, outcome.Error());
  co_await FallBackOnTimeout(search, outcome.Error());
}

// Says which table is searched for, and for a plain invite also who is at the other end. Club
// challenges send the matchmaking event alone.
void JoinRoomController::ReportStart(const Search& search) {
  if (search.op->OpMode() != PlayMode::Multiplayer) return;
  const auto analytics = ServiceLocator::Analytics();
  if (!analytics) return;
  const auto& args = search.args;
  analytics->SendEvent_GameplayStartMatchmaking(Handle<JoinRoomController>(this), args.table,
                                                sessions_);
  const auto& invite = args.inviteData;
  if (!invite) return;
  const std::string other = invite->user ? invite->user->UserId : "";
  const std::string seats = ToText(args.table->maxPlayers);
  if (args.inviteType == InviteType::Outgoing) {
    analytics->SendEvent_SocialInvite(other, args.table->id, seats);
  } else if (args.inviteType == InviteType::Incoming) {
    analytics->SendEvent_SocialAccept(other, args.table->id, seats);
  }
}

void JoinRoomController::ReportMatchmaking(Search& search, const ErrorPtr& error) {
  if (search.sentAnalytic || search.op->OpMode() != PlayMode::Multiplayer) return;
  search.sentAnalytic = true;
  using Status = analytics::GameplayMatchmaking_Status;
  // A timeout is a kind of cancellation, but it is reported as failed; only a join that was called
  // off counts as cancelled.
  const bool cancelled = error.Is<CancelledError>() && !error.Is<CancelledByTimeoutError>();
  const Status status = !error ? Status::succeeded : cancelled ? Status::cancelled : Status::failed;
  const auto analytics = ServiceLocator::Analytics();
  if (!analytics) return;
  analytics->SendEvent_GameplayMatchmaking(WaitingSeconds(), status,
                                           Handle<JoinRoomController>(this), {}, {}, sessions_, "",
                                           error ? error.Message() : "");
  if (error) analytics->SendEvent_LogIssue(error->TypeName(), error.Message());
}

Promise<> JoinRoomController::Switch(Ref<Search> search, Ref<JoinOperation> op) {
  search->op = op;
  return StartOperation(op, search->args);
}

Promise<> JoinRoomController::RetryOrFallBack(Ref<Search> search, ErrorPtr error) {
  const auto log = ServiceLocator::Log();
  log->Verbose("[JOINROOM] Operation failed for {0}", error->TypeName());
  // Only a random search can be repeated or given to bots; an invite is meant for one particular
  // player.
  if (!IsRandomSearch(*search->op)) error.Throw();

  const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig();
  const auto waited = static_cast<float>(WaitingSeconds());
  // The wait is in whole seconds and the limit is included: with a limit of 30, a failure after
  // 30.9 seconds still counts as 30 and searches again, while one after 31 does not.
  if (matchmakingTries == 0 && waited <= timeouts->allowOfflineFallbackAfterSeconds) {
    matchmakingTries = 1;
    // A lone player's search ends like this all the time, so these are warnings, not errors.
    log->Warning("[JOINROOM] Try again the matchmaking");
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_LogIssue("Matchmaking", "Retry matchmaking");
    }
    // The second search counts as running during the wait, so that it can be aborted.
    const auto retry = search->op = online_->CreateRandomSearch();
    Remember(retry);
    co_await pt->WaitFor(timeouts->matchmakingReconnectionWaitingSecToRetry);
    if (co_await Settled(retry->Start(search->args))) co_return;
    // An abort during the wait makes Start refuse, as the phase is no longer None. Checking the
    // phase turns that into a cancellation, so that no bots are seated for a player who has left.
    if (retry->CurrentPhase == JoinPhase::Aborted) throw CancelledError();
  } else if (!search->allowOfflineFallback) {
    error.Throw();
  }
  log->Warning("[JOINROOM] Fallback to Offline Random - failed for {0}", error->TypeName());
  co_await Switch(search, OfflineJoin());
}

Promise<> JoinRoomController::FallBackOnTimeout(Ref<Search> search, ErrorPtr error) {
  const auto log = ServiceLocator::Log();
  log->Verbose("[JOINROOM] Operation failed for {0}", error->TypeName());
  // True for a timeout as well, which is why that is tested separately.
  const bool cancelled = error.Is<CancelledError>();
  const bool timedOut = error.Is<CancelledByTimeoutError>();
  if (timedOut) {
    log->Warning("[JOINROOM] {0} timed out", TypeOf(*search->op));
  } else if (!cancelled && !error.Is<MatchmakingException>() && !error.Is<InviteEndedException>() &&
             !AcceptsAnInvite(search->args)) {
    log->LogException(error);
  }

  // Bots replace only a random search that timed out, and only where both the table and the remote
  // configuration allow it. Everything else reaches the caller as the error it was.
  if (!timedOut || !search->allowOfflineFallback || !IsRandomSearch(*search->op) ||
      !data::RemoteConfig()->SyncBotMatchmakingConfig()->botOnTimeout) {
    error.Throw();
  }
  log->Warning("[JOINROOM] Fallback to Offline Random");
  co_await Switch(search, OfflineJoin());
}

// Repeats the last join's arguments with a new operation. A failure goes straight to the caller,
// with no second search and no bots.
Promise<> JoinRoomController::RunRematch(Ref<JoinOperation> op,
                                         Ref<rules::MatchState> previousMatch, std::string kind) {
  JoinOperationArgs args = LastJoinOperation()->JoinArgs;
  co_await StartOperation(op, args);
  ServiceLocator::Log()->Verbose("[JOINROOM] {0} {1} is done", kind, TypeOf(*op));

  // The checkpoint still names the screen from which the first match was entered.
  navigation::NavigationArgs navArgs = args.openGamePanelNavigationArgs.ValueOr({});
  navArgs.saveCheckpoint.clear();
  navArgs.saveBaseCheckpoint.clear();
  // The scene is built anew so that its installer picks up the match that HandOff leaves for it.
  navArgs.reloadScene = true;
  args.openGamePanelNavigationArgs = navArgs;
  // The true flag lets the rematch pass although its table is open, and has its start sent even
  // though there is a previous match.
  co_await OnOperationDone(op, args, previousMatch, true, {});
}

// True implies that online_ is set, which RetryOrFallBack relies on when it creates the second
// search.
bool JoinRoomController::IsRandomSearch(const JoinOperation& op) const {
  return online_ && online_->IsRandomSearch(op);
}

// Fractions are cut off, so 12.9 seconds give 12. The clock is set by JoinMatch; a rematch does
// not restart it.
int JoinRoomController::WaitingSeconds() const {
  return static_cast<int>((DateTime::UtcNow() - matchmakingStartedAt).TotalSeconds());
}

}  // namespace tresk::match
