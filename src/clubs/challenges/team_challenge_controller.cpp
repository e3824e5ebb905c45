/*
 * Runs a club challenge from the choice of a table to the shared match. The screen's choices live
 * in `currentContext`; a change of seats or match type builds a fresh context with its own table
 * list and announces it through `onContextUpdated`. Creating, accepting and withdrawing go through
 * server calls that race a timer and are settled, so a failure is handled here and not thrown.
 * Requests from the chat and updates from the server meet in `known_`, one record per challenge
 * id, and listeners hear of changes through `OnChallengeUpdated`.
 */
#include "clubs/challenges/team_challenge_controller.h"

#include "analytics/analytics_manager.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_config.h"
#include "data/config/tresk_config.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/invite_errors.h"
#include "match/join/join_operation_context.h"
#include "match/join/join_room_controller.h"
#include "match/table/tables_manager.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/labels.h"

namespace tresk::clubs {
namespace {

constexpr float kCallSeconds = 15;

// Starts a new wait on each call, so one server call's time does not eat into the next one's.
Promise<> WithinCallTime() { return ServiceLocator::PromiseTimer()->WaitFor(kCallSeconds); }

// The placeholder keeps a switched-off variant's position in the joined string.
std::string Variant(bool on, const char* name) { return on ? name : "_"; }

/// A call that ran out of time is the network's failure, and a match that the server refused is
/// its answer: both are told to the player as the others are. Anything else is also the game's
/// own fault.
void LogFailure(const ErrorPtr& error) {
  if (error.Is<CancelledByTimeoutError>()) {
    ServiceLocator::Log()->Warning("[TeamChallenge] No answer in time");
  } else if (error.Is<ClubMatchRefusedError>()) {
    ServiceLocator::Log()->Warning("[TeamChallenge] The club match was refused");
  } else {
    ServiceLocator::Log()->LogException(error);
  }
}

}  // namespace

navigation::ContextPromise TeamChallengeController::GetContext(
    Ref<navigation::IPanelContextProviderArgs>) {
  co_return co_await BuildContext();
}

// Builds a new context from the current one's choices. Loading tables suspends it, so several
// builds can overlap; `builds_` tells which began last.
Promise<Ref<TeamChallengeContext>> TeamChallengeController::BuildContext() {
  // Taken before the first suspension, so the numbers follow the order of the taps and not the
  // order in which loading ends.
  const int build = ++builds_;
  const Ref<TeamChallengeContext> previous = currentContext;
  const bool treskone = previous && previous->treskone;
  const auto me = data::CurrentUser();
  const int league = me ? me->League().CurrentLeague() : 0;
  const auto tables = Services::Get<data::ITreskKorvexTablesService>();
  const auto manager = ServiceLocator::TablesManager();
  auto candidates = tables->GetFromMode(league, data::PlayMode::Multiplayer, treskone ? 4 : 2,
                                        treskone, true, false);
  candidates = candidates.Where([](const Ref<data::TableConfig>& table) {
    return table->canInvite && table->material != data::TableConfig::MATERIAL_TABLE_0;
  });
  // Tuples compare field by field and false is below true: unlocked tables come first, then the
  // lower `sortOrder`, then the smaller bet. Without a manager no table counts as locked.
  candidates = candidates.OrderBy([&](const Ref<data::TableConfig>& table) {
    return std::tuple(manager && manager->IsLocked(table), table->sortOrder, table->bet.value);
  });
  List<Ref<data::TableConfig>> shown;
  for (const auto& table : candidates) {
    // Settled, so one table that fails to load does not end the build; the next line leaves it out
    // because the manager has nothing for it.
    if (manager) static_cast<void>(co_await Settled(manager->LoadTable(table)));
    if (!manager || manager->GetTable(table)) shown.Add(table);
  }
  auto context = MakeRef<TeamChallengeContext>();
  context->tables = shown;
  context->treskone = treskone;
  context->comingSoon = false;
  // Read after the loading, so a variant toggled on the old context in the meantime is carried
  // over. The snapped page is not copied, as it belonged to the old list.
  if (previous) {
    context->matchType = previous->matchType;
    context->asso = previous->asso;
    context->rebello = previous->rebello;
    context->napola = previous->napola;
  }
  // Two switches tapped in a row build two lists: only the last choice's may stand.
  if (build == builds_) currentContext = context;
  co_return context;
}

Promise<> TeamChallengeController::Rebuild() {
  const auto context = co_await BuildContext();
  // A build that a later one overtook returns a context that is not current, and stays silent so
  // that the screen does not show the older choice.
  if (context == currentContext) onContextUpdated.Raise(context);
}

// Writes the choice into the current context first, because `BuildContext` reads it from there. An
// unknown mode returns before the rebuild.
void TeamChallengeController::GameModeChanged(const std::string& mode) {
  if (!currentContext) return;
  if (mode == "tresk" || mode == "treskone") {
    currentContext->treskone = mode == "treskone";
  } else if (mode == "quick" || mode == "11points") {
    currentContext->matchType = mode;
  } else {
    return;
  }
  Rebuild().Forget();
}

// Changes the context in place without a rebuild, since the variants play no part in filtering the
// tables. An unknown name changes nothing.
void TeamChallengeController::SetVariantSelected(const std::string& variant, bool selected) {
  if (!currentContext) return;
  if (variant == "asso") currentContext->asso = selected;
  if (variant == "rebello") currentContext->rebello = selected;
  if (variant == "napola") currentContext->napola = selected;
}

void TeamChallengeController::SnapTable(int page, Ref<data::TableConfig>) {
  if (currentContext) currentContext->snapToIndex = page;
}

// Checks the fee first, then the bet, and stops at the first one the player cannot pay, so at most
// one popup opens. A missing or free table passes; without a user a priced table does not.
bool TeamChallengeController::CheckTableCurrency(const Ref<data::TableConfig>& table) {
  if (!table || table->free) return true;
  const auto me = data::CurrentUser();
  if (!me) return false;
  for (const auto& cost : {table->fee, table->bet}) {
    if (cost.value <= 0) continue;
    if (!me->CheckCurrency(cost)) {
      me->CheckCurrency(cost, true);  // opens "NotEnoughPopup" for that currency
      return false;
    }
  }
  return true;
}

void TeamChallengeController::ChooseTable(Ref<data::TableConfig> table) {
  // The club may be lost while the creation screen is open: nothing is asked for a club that the
  // device knows it has not.
  if (!currentContext || !table || ClubPlayerClubId().empty()) return;
  const auto& c = *currentContext;
  // A table of the list that a switch of the seats is replacing: the screen shows other seats.
  if (table->maxPlayers != (c.treskone ? 4 : 2)) return;
  ServiceLocator::Log()->Debug(
      "Create team challenge -> table {0}, treskone: {1}, type: {2}, asso: {3}, rebello: {4}, "
      "napola: {5}",
      table->id, c.treskone, c.matchType, c.asso, c.rebello, c.napola);
  if (!CheckTableCurrency(table)) return;
  Create(table).Forget();
}

Promise<> TeamChallengeController::Create(Ref<data::TableConfig> table) {
  // Held for the whole call: a rebuild may replace `currentContext` while the server answers, and
  // the analytics below must describe the choices of this context.
  const auto context = currentContext;
  LoadingCover cover;
  const auto me = data::CurrentUser();
  CreateClubMatchRequest request;
  // The creator is the first accepted player. With no user the id is empty, but `CreateClubMatch`
  // then rejects for want of a club before it sends anything.
  request.playersId = {me ? me->UserId : std::string()};
  request.playersRequest = table->maxPlayers;
  const int points = context->matchType == "11points" ? 11 : 0;
  // Brings a refusal, a thrown error and a timeout into one result, so the single branch below
  // covers them.
  const auto created = co_await Settled(
      CreateClubMatch(request, table->id, context->asso, context->rebello, context->napola, points)
          .Timeout(WithinCallTime()));
  if (!created) {
    LogFailure(created.Error());
    kit::ShowToast("Teams_CreateChallengeError");
    co_return;
  }
  // Fixed order of ace, napola, rebello: with asso and rebello on and napola off, the string is
  // "Ace;_;Rebello".
  const std::string type = Variant(context->asso, "Ace") + ";" +
                           Variant(context->napola, "Napola") + ";" +
                           Variant(context->rebello, "Rebello");
  ServiceLocator::Analytics()->SendEvent_SocialCreatechallenge(me ? me->Team().id : std::string(),
                                                               created.Value().challengeInstanceId,
                                                               type, table->id, points);
}

// Checks what the device can know first, and asks the server last. The answer then leads either
// straight into the match or to the waiting room.
Promise<> TeamChallengeController::AcceptChallenge(Ref<TeamChallengeData> challenge) {
  if (!challenge) co_return;
  const auto table = challenge->Table();
  if (!table || challenge->Ended()) {
    // A table that this game does not know, or a challenge that is over, cannot be joined.
    kit::ShowToast("Teams_AcceptChallengeError");
    co_return;
  }
  const auto manager = ServiceLocator::TablesManager();
  if (manager && manager->IsLocked(table)) {
    kit::ShowToast(
        kit::Literal(Localization::Text("Teams_ChallengeTableLocked", match::TableName(*table))));
    co_return;
  }
  // No toast here: the currency check has its own popup.
  if (!CheckTableCurrency(table)) co_return;
  LoadingCover cover;
  const auto accepted = co_await Settled(AcceptClubMatch(challenge).Timeout(WithinCallTime()));
  // The error must be tested first, as `Value()` has meaning only for a call that succeeded. An
  // answer with `operationCompleted` false is also a failure to join.
  if (!accepted || !accepted.Value().operationCompleted) {
    if (!accepted)
      LogFailure(accepted.Error());
    else
      ServiceLocator::Log()->Warning("The club match was not joined");
    kit::ShowToast("Teams_AcceptChallengeError");
    if (const auto joins = ServiceLocator::JoinRoomController()) joins->AbortCurrent();
    co_return;
  }
  // The record changes before the event, so listeners that read the challenge find the new
  // players.
  challenge->UpdateAcceptedPlayers(accepted.Value().playersId);
  OnChallengeUpdated.Raise(challenge);
  // `ready` from the server skips the waiting room and begins the join at once.
  if (accepted.Value().ready) {
    StartJoin(challenge, table).Forget();
    co_return;
  }
  ServiceLocator::Navigator()->Open(kTeamChallengeWaitingRoom,
                                    MakeRef<TeamChallengeWaitingRoomContext>(challenge));
}

// Opens the join spinner for the accepted players and waits for the outcome of the join. Only a
// declined invite is handled here, with a toast and a way back.
Promise<> TeamChallengeController::StartJoin(Ref<TeamChallengeData> challenge,
                                             Ref<data::TableConfig> table) {
  const auto me = data::CurrentUser();
  auto invite = MakeRef<match::InviteData>();
  invite->table = table;
  // The player's own id is left out: with accepted players A and B, A's device invites just B.
  invite->invitedUsers = challenge->AcceptedPlayers().Where(
      [&](const std::string& id) { return !me || id != me->UserId; });
  auto args = match::JoinArgsFor(table, invite, match::InviteType::ClubChallenge);
  args.matchMultiplier = 1;
  args.forceSinglePlayer = false;
  const auto clubs = data::RemoteConfig()->SyncTreskClubsConfig();
  // A missing or zero setting leaves the waiting time that `JoinArgsFor` chose.
  if (clubs && clubs->challengeExpiration > 0)
    args.acceptingWaitingTime = clubs->challengeExpiration;
  const auto context = MakeRef<match::JoinOperationContext>(args);
  const auto navigator = ServiceLocator::Navigator();
  // Not awaited yet, because the join's result is what matters; the promise is kept for the way
  // back below.
  const auto opening = navigator->Open(match::kJoinRoomSpinner, context);
  const auto joined = co_await Settled(context->Result());
  if (joined || !joined.Error().Is<match::InviteDeclinedException>()) co_return;
  kit::ShowToast("InviteRefused");
  // The spinner must have finished opening before it is closed, or the step back could run ahead
  // of the panel.
  static_cast<void>(co_await Settled(opening));
  static_cast<void>(co_await Settled(navigator->BackFrom(match::kJoinRoomSpinner)));
}

// Leaves the match on the server, then closes the waiting room whether or not the call succeeded,
// so a network failure does not hold the player there.
Promise<> TeamChallengeController::WithdrawChallenge(Ref<TeamChallengeData> challenge) {
  if (!challenge) co_return;
  LoadingCover cover;
  const auto left = co_await Settled(LeaveClubMatch(challenge).Timeout(WithinCallTime()));
  if (left) {
    if (const auto joins = ServiceLocator::JoinRoomController()) joins->AbortCurrent();
  } else {
    LogFailure(left.Error());
  }
  static_cast<void>(
      co_await Settled(ServiceLocator::Navigator()->BackFrom(kTeamChallengeWaitingRoom)));
}

// The first record for an id wins, and a later copy is dropped with its player list. Callers must
// go on with the returned reference, since updates reach that one.
Ref<TeamChallengeData> TeamChallengeController::Track(Ref<TeamChallengeData> challenge) {
  if (!challenge) return challenge;
  if (const auto* known = known_.Find(challenge->ChallengeID())) return *known;
  known_.Set(challenge->ChallengeID(), challenge);
  return challenge;
}

void TeamChallengeController::OnMatchRequest(Ref<TeamChallengeData> challenge,
                                             const std::string& senderId,
                                             const std::string& senderName) {
  challenge = Track(std::move(challenge));
  if (!challenge || challenge->Ended()) return;
  const auto me = data::CurrentUser();
  const auto navigator = ServiceLocator::Navigator();
  const auto joins = ServiceLocator::JoinRoomController();
  if (me && challenge->AcceptedPlayers().Contains(me->UserId)) {
    // The player is already waiting or joining; opening the room again would put a second one on
    // top.
    if (navigator->IsOpen(kTeamChallengeWaitingRoom) || (joins && joins->IsJoining())) return;
    navigator->Open(kTeamChallengeWaitingRoom, MakeRef<TeamChallengeWaitingRoomContext>(challenge));
    return;
  }
  if (me && senderId != me->UserId) ShowChallengeBanner(senderName);
}

// Applies the new player list to the tracked record. An empty list means nobody is left, which
// ends the challenge ahead of its time.
void TeamChallengeController::OnClubMatchUpdate(const ClubMatchNotificationData& update) {
  const auto* known = known_.Find(update.challengeID);
  if (!known) {
    // No record holds it yet; the club chat still draws itself again.
    OnChallengeUpdated.Raise(nullptr);
    return;
  }
  // Takes its own reference out of the map before raising the event, so a handler that tracks
  // another challenge cannot disturb it.
  const auto challenge = *known;
  challenge->UpdateAcceptedPlayers(update.players);
  if (update.players.IsEmpty()) challenge->SetEnded(true);
  OnChallengeUpdated.Raise(challenge);
}

}  // namespace tresk::clubs
