/*
 * Joins, leaves and follows one realtime match at a time over the socket, and carries its messages
 * both ways. Each way into a match ends in JoinMatchInternalImpl, which sets currentMatch_ and has
 * PostJoin replace the presence list. Match events are handled only while registered_ is set, and
 * are dropped unless they name the current underlying match. Reliable messages stay in
 * pendingMessages_ until a message with their id arrives, and go out again after a rejoin or a
 * migration. Because currentMatch_ can change during a wait, Reconnect and StartMatchMigration
 * compare it with the match they began with.
 */
#include "multiplayer/realtime/korvex_multiplayer_service.h"

#include <utility>

#include "foundation/services/services.h"
#include "multiplayer/realtime/invoke_notify_if_lost.h"
#include "multiplayer/realtime/op_code.h"
#include "platform/base/log.h"

namespace tresk::multiplayer {
namespace {

// Used by both places that raise ReceivedMatchPresence: PostJoin and the socket's presence
// handler.
constexpr std::string_view kPresenceTag = "Multiplayer.ReceivedMatchPresence";
constexpr int kAnyMatchSize = 999;

}  // namespace

KorvexMultiplayerService::KorvexMultiplayerService(Handle<backend::IKorvexClientV2> client,
                                                   Handle<backend::IKorvexSocketV2> socket)
    : client_(std::move(client)), socket_(std::move(socket)) {}

// Drops the local state without telling the server. Clearing registered_ first also makes a join
// that is still in flight fail, instead of setting currentMatch_ again afterwards.
void KorvexMultiplayerService::Dispose() {
  UnRegisterEvents();
  currentMatch_.Reset();
  presences_.Clear();
  pendingMessages_.Clear();
}

bool KorvexMultiplayerService::IsPresent(const net::UserPresence& presence) const {
  return presences_.Contains(presence);
}

// Compares the user id alone, whereas the overload above looks for an equal presence.
bool KorvexMultiplayerService::IsPresent(const std::string& userId) const {
  return presences_.Any([&](const auto& presence) { return presence.UserId == userId; });
}

// Joining and leaving.

Task<Ref<KorvexMatch>> KorvexMultiplayerService::JoinMatchAsync(
    const net::MatchmakerMatched& matched) {
  // The lambda holds its own copy of `matched`, since it runs only after the wait for the old
  // match to be left.
  return JoinMatchImpl(matched.MatchId,
                       {this, [this, matched] { return socket_->JoinMatchAsync(matched); }});
}

Task<Ref<KorvexMatch>> KorvexMultiplayerService::JoinMatchAsync(const std::string& matchId,
                                                                const net::TextMap& metadata) {
  const auto join = [=, this] { return socket_->JoinMatchAsync(matchId, metadata); };
  return JoinMatchImpl(matchId, {this, join});
}

// Takes the join as a function so that the socket request starts only once the old match is left
// and the events are registered. If it fails, the match may have moved: the error's hint is tried
// first, then a search that takes matchId as an alias. If neither gives a match, the caller gets
// the first error, and an error of the fallback is only logged.
Task<Ref<KorvexMatch>> KorvexMultiplayerService::JoinMatchImpl(std::string matchId,
                                                               Func<Task<net::Match>()> join) {
  // Either id of the current match will do, so asking again for a match that has since moved
  // returns it without leaving it.
  if (IsCurrent(matchId) || (currentMatch_ && currentMatch_->Alias() == matchId)) {
    co_return currentMatch_;
  }
  co_await LeaveMatchAsync();
  // Must come before join(), because JoinMatchInternalImpl takes a cleared registered_ for a
  // cancelled join.
  RegisterEvents();
  const auto joined = co_await Settled(JoinMatchInternalImpl(join(), Announce::No));
  if (joined) co_return joined.Value();

  try {
    auto match = co_await JoinMatchByFailedJoinException(joined.Error());
    if (!match) match = co_await JoinMatchByAlias(matchId, Announce::No);
    if (match) {
      // Listeners get the alias, the id that was asked for and the id that was really joined.
      Migrated.Raise({match->Alias(), matchId, match->UnderlyingMatchId()});
      co_return match;
    }
  } catch (...) {
    LogException(ErrorPtr::Current());
  }
  UnRegisterEvents();
  joined.Error().Throw();
}

Task<Ref<KorvexMatch>> KorvexMultiplayerService::JoinMatchInternal(const std::string& matchId,
                                                                   Announce announce) {
  return JoinMatchInternalImpl(socket_->JoinMatchAsync(matchId), announce);
}

// Awaits the socket's answer, then stores it. An existing KorvexMatch is updated in place, so
// those who hold it see the new underlying id, and Reconnect can still tell by comparing
// references that the match is the same one.
Task<Ref<KorvexMatch>> KorvexMultiplayerService::JoinMatchInternalImpl(Task<net::Match> socketJoin,
                                                                       Announce announce) {
  auto match = co_await socketJoin;
  // Without this test, an answer that comes after the match was left during a rejoin would set a
  // current match again, with nobody listening to the socket.
  if (!registered_) throw TaskCancelledError();  // the player has left meanwhile
  if (currentMatch_) {
    currentMatch_->UpdateInternalMatch(std::move(match));
  } else {
    currentMatch_ = MakeRef<KorvexMatch>(std::move(match));
  }
  PostJoin(announce);
  co_return currentMatch_;
}

// The error text may be JSON that names the new match: {"matchId":"b2"} leads to a join of b2.
// Text that does not parse, or has no string there, gives no match rather than an error.
Task<Ref<KorvexMatch>> KorvexMultiplayerService::JoinMatchByFailedJoinException(ErrorPtr failure) {
  const auto hint = Json::TryParse(failure.Message()).ValueOrDefault();
  if (!hint["matchId"].IsString()) co_return Ref<KorvexMatch>();
  co_return co_await JoinMatchInternal(hint["matchId"].AsString(), Announce::Yes);
}

Task<Ref<KorvexMatch>> KorvexMultiplayerService::JoinMatchByAlias(std::string alias,
                                                                  Announce announce) {
  // Searches the same label field that KorvexMatch reads its alias from: for the alias m1 the
  // query is "+label.alias:m1". With a limit of one, the first result is the only one.
  const auto listed = co_await client_->ListMatchesAsync(0, kAnyMatchSize, /*limit=*/1,
                                                         /*authoritative=*/true, /*label=*/"",
                                                         "+label.alias:" + alias);
  if (listed.Matches.IsEmpty()) co_return Ref<KorvexMatch>();
  co_return co_await JoinMatchInternal(listed.Matches.First().MatchId, announce);
}

// Replaces the list with that of the current match, or empties it if there is none. When
// announced, the whole new list goes out as joins and the whole old one as leaves, not the
// difference: from A, B to B, C, the event has joins B, C and leaves A, B.
void KorvexMultiplayerService::PostJoin(Announce announce) {
  const auto before = std::exchange(presences_, {});
  if (!currentMatch_) return;
  presences_ = currentMatch_->Presences().Distinct();
  if (announce == Announce::Yes) {
    InvokeNotifyIfLost(ReceivedMatchPresence, kPresenceTag, Presences(presences_), before);
  }
}

Task<Ref<KorvexMatch>> KorvexMultiplayerService::CreateMatchAsync(
    backend::CreateMatchRequest request) {
  co_await LeaveMatchAsync();
  RegisterEvents();
  try {
    co_return co_await JoinMatchInternalImpl(socket_->CreateMatchAsync(request), Announce::No);
  } catch (...) {
    // Nothing was joined, so the listeners that were registered for this match go too.
    UnRegisterEvents();
    throw;
  }
}

// Clears the local state before the socket call, so the match is left for this class even if that
// call fails; the failure is logged and does not reach the caller.
Task<> KorvexMultiplayerService::LeaveMatchAsync() {
  // Also those of a match that was lost: they must never be sent into the next one.
  pendingMessages_.Clear();
  if (!currentMatch_) co_return;

  // Forgotten before the wait, which lasts as long as the socket is down.
  const auto match = std::exchange(currentMatch_, {});
  UnRegisterEvents();
  // currentMatch_ is empty by now, so this only clears the presences and raises no event.
  PostJoin(Announce::No);
  try {
    co_await socket_->LeaveMatchAsync(match->UnderlyingMatchId());
  } catch (...) {
    LogError("[MULTIPLAYER] Error while leaving match {0} (alias: {1})", match->UnderlyingMatchId(),
             match->Alias());
    LogException(ErrorPtr::Current());
  }
}

// Receiving.

void KorvexMultiplayerService::RegisterEvents() {
  // A second call does nothing, which keeps each handler from being subscribed twice.
  if (std::exchange(registered_, true)) return;
  LogInfo("[MULTIPLAYER] Registering events");
  socket_->ReceivedMatchPresence.Subscribe(
      this, &KorvexMultiplayerService::SocketOnReceivedMatchPresence);
  socket_->ReceivedMatchState.Subscribe(this, &KorvexMultiplayerService::OnReceivedMatchState);
  socket_->ReceivedMatchState.Subscribe(this, &KorvexMultiplayerService::PrintReceivedState);
  // Connected starts a rejoin of the current match. Reconnect returns at once if there is none.
  socket_->Connected.Subscribe(this, [this] { Reconnect().Forget(); });
}

void KorvexMultiplayerService::UnRegisterEvents() {
  // The flag is cleared even if the socket is gone, so a join in flight still sees that it was
  // cancelled.
  if (!std::exchange(registered_, false) || !socket_) return;
  LogInfo("[MULTIPLAYER] Unregistering events");
  socket_->ReceivedMatchPresence.Unsubscribe(this);
  socket_->ReceivedMatchState.Unsubscribe(this);
  socket_->Connected.Unsubscribe(this);
}

// Compares the underlying id and not the alias, since that is the id that socket events carry.
// After a move, messages under the old id no longer pass.
bool KorvexMultiplayerService::IsCurrent(const std::string& underlyingId) const {
  return currentMatch_ && currentMatch_->UnderlyingMatchId() == underlyingId;
}

void KorvexMultiplayerService::OnReceivedMatchState(const net::MatchState& message) {
  if (!IsCurrent(message.MatchId)) return;
  const auto opCode = message.OpCode;
  LogInfo("Got match state. Match: {0}, opcode: {1}, data: {2}", message.MatchId, opCode,
          message.State);
  // Leaves before the payload is parsed, because the KorvexData constructor throws for text that
  // is not an array.
  if (opCode == OPCODE_MATCH_STARTED || opCode == OPCODE_MATCHMAKING_FAILED) return;

  const KorvexData payload(message.State);
  // Runs for whatever code arrives, so a rejection ends the wait for its message just as an echo
  // does, and the refused message is not sent again.
  const auto sentAs = Acknowledge(payload.UUID());
  if (opCode >= 0) {
    InvokeNotifyIfLost(ReceivedMatchState, "Multiplayer.ReceivedMatchState",
                       KorvexMatchState{message.MatchId, opCode, payload, message.UserPresence});
  } else if (opCode == OPCODE_MATCH_MIGRATED) {
    StartMatchMigration(payload.GetString(0).ValueOrDefault()).Forget();
  } else if (opCode == OPCODE_REJECT) {
    LogInfo("[MULTIPLAYER] Move rejected opcode {0}, move: {1}", sentAs, payload);
    ReceivedRejection.Raise(payload);
  }
}

void KorvexMultiplayerService::PrintReceivedState(const net::MatchState& message) {
  LogInfo("[MULTIPLAYER] Received message code ${0} for match {1}", message.OpCode,
          message.MatchId);
}

void KorvexMultiplayerService::SocketOnReceivedMatchPresence(const net::MatchPresenceEvent& event) {
  if (!IsCurrent(event.MatchId)) return;
  Presences leaves;
  for (const auto& presence : event.Leaves) {
    // Only presences that were really listed are reported as leaving. With A listed, leaves A, B
    // and joins A, C, the event has leaves A and joins A, C, and the list becomes A, C: joins are
    // added last, so A stays.
    if (presences_.Remove(presence)) leaves.Add(presence);
  }
  presences_ = presences_.Concat(event.Joins).Distinct();
  InvokeNotifyIfLost(ReceivedMatchPresence, kPresenceTag, event.Joins, leaves);
}

// Sending.

Task<> KorvexMultiplayerService::SendMatchStateAsync(std::int64_t opCode, const KorvexData& state,
                                                     const Optional<Presences>& presences,
                                                     bool reliable) {
  if (opCode < 0) throw ArgumentError("Negative opCodes are reserved for internal use.", "opCode");
  if (reliable) {
    const auto& uuid = state.UUID();  // drawn before the payload is copied
    // Stored before the send, so a message whose send fails is still pending and goes out at the
    // next successful rejoin.
    pendingMessages_.Add(uuid, {opCode, state});
  }
  return Send(opCode, state.Serialize(), presences);
}

// Sends to the given presences, or to all that are listed now if none were given. The text is
// taken by value because it must last through the wait.
Task<> KorvexMultiplayerService::Send(std::int64_t opCode, std::string bytes,
                                      Optional<Presences> presences) {
  if (!currentMatch_) {
    throw InvalidOperationError(
        "Cannot send message to a match without match data (Match.Id:, alias: )");
  }
  try {
    co_await socket_->SendMatchStateAsync(currentMatch_->UnderlyingMatchId(), opCode, bytes,
                                          presences.ValueOr(presences_));
  } catch (...) {
    LogError("could not send match state");
    LogException(ErrorPtr::Current());
    throw;
  }
}

Optional<std::int64_t> KorvexMultiplayerService::Acknowledge(const std::string& uuid) {
  const auto* pending = pendingMessages_.Find(uuid);
  if (uuid.empty() || !pending) return {};
  // Copied out first, since `pending` points into the map entry that is removed below.
  const auto opCode = pending->opCode;
  LogInfo("[MULTIPLAYER] Received reliable move opcode {0}, uuid: {1}", opCode, uuid);
  pendingMessages_.Remove(uuid);
  return opCode;
}

// Entries stay pending after they are sent again, until their echo arrives. The first failure ends
// the loop, and what is left waits for the next call.
Task<> KorvexMultiplayerService::ResendPendingMessages() {
  try {
    // Over a copy, since echoes arrive between the sends.
    for (const auto& [opCode, message] : pendingMessages_.Values()) {
      // An echo may have removed the entry while an earlier send was awaited.
      if (pendingMessages_.Contains(message.UUID())) co_await Send(opCode, message.Serialize(), {});
    }
  } catch (...) {
    LogError("[MULTIPLAYER] Error while resending pending moves");
    LogException(ErrorPtr::Current());
  }
}

// Coming back.

Task<> KorvexMultiplayerService::Reconnect() {
  if (!currentMatch_) co_return;
  const auto match = currentMatch_;
  // Alias and id are copied because a successful rejoin updates this same object, and the old id
  // is still needed for Migrated and the log.
  const auto alias = match->Alias();
  const auto id = match->UnderlyingMatchId();
  LogInfo("[MULTIPLAYER] Reconnecting to current match {0} (alias: {1})", id, alias);
  const auto rejoined = co_await Settled(JoinMatchInternal(id, Announce::Yes));
  // The player left or changed matches during the wait, so this result no longer matters and no
  // event is raised.
  if (currentMatch_ != match) co_return;
  if (rejoined) {
    LogInfo("[MULTIPLAYER] Rejoin match successful");
    co_return SetReconnected(true);
  }

  const auto migrated = co_await RejoinMigrated(alias, rejoined.Error());
  if (currentMatch_ != match) co_return;
  if (migrated) {
    const auto newId = migrated->UnderlyingMatchId();
    LogInfo("[MULTIPLAYER] Rejoin match successful (match was migrated to {0})", newId);
    // Raised before Reconnected and before the resend starts, so listeners learn the new id first.
    Migrated.RaiseGuarded({alias, id, newId});
    co_return SetReconnected(true);
  }

  LogError("[MULTIPLAYER] Cannot rejoin match id {0} (alias: {1})", id, alias);
  LogException(rejoined.Error());
  // The match is given up, but the listeners stay registered and the pending messages stay stored
  // until LeaveMatchAsync clears them, which the next join or creation calls first.
  currentMatch_.Reset();
  PostJoin(Announce::No);
  SetReconnected(false);
}

// Settles each attempt on its own, so a hint that leads to a failed join still lets the alias
// search run. Gives no match, and does not throw, if both fail.
Task<Ref<KorvexMatch>> KorvexMultiplayerService::RejoinMigrated(std::string alias,
                                                                ErrorPtr failure) {
  LogInfo("[MULTIPLAYER] Checking if exception contains migrated match id");
  const auto hinted = co_await Settled(JoinMatchByFailedJoinException(failure));
  if (hinted && hinted.Value()) co_return hinted.Value();

  LogInfo("[MULTIPLAYER] Searching for migrated match with alias {0}", alias);
  const auto listed = co_await Settled(JoinMatchByAlias(alias, Announce::Yes));
  co_return listed ? listed.Value() : Ref<KorvexMatch>();
}

void KorvexMultiplayerService::SetReconnected(bool status) {
  // Started but not awaited, so listeners of Reconnected may run while messages are still being
  // sent.
  if (status) ResendPendingMessages().Forget();
  Reconnected.Raise(status);
}

Task<> KorvexMultiplayerService::StartMatchMigration(std::string newMatchId) {
  LogInfo("Starting match migration to {0}", newMatchId);
  // OnReceivedMatchState calls this only after IsCurrent has passed, which is why the match is
  // used without a null test.
  const auto old = currentMatch_;
  const auto oldId = old->UnderlyingMatchId();
  try {
    LogInfo("Leaving current match {0} (alias: {1})", oldId, old->Alias());
    co_await socket_->LeaveMatchAsync(oldId);
    LogInfo("match left");
    if (currentMatch_ != old) co_return;
    // Emptied so that the join makes a new KorvexMatch and the old object keeps its old id. Until
    // then sends throw and incoming match events are dropped. The presences stay, so that PostJoin
    // can report them as leaves.
    currentMatch_.Reset();

    LogInfo("Joining new match {0}", newMatchId);
    const auto match = co_await JoinMatchInternal(newMatchId, Announce::Yes);
    LogInfo("Successfully migrated match to {0}", newMatchId);
    Migrated.Raise({match->Alias(), oldId, match->UnderlyingMatchId()});
    // What was sent in the change-over reached nobody: there was no match to send it to, or its
    // echo came under the new id before this followed it. So it goes again, as after a rejoin.
    SetReconnected(true);
  } catch (...) {
    LogError("Error while migrating to match id {0}", newMatchId);
    LogException(ErrorPtr::Current());
    Reconnected.Raise(false);
  }
}

Ref<IKorvexMultiplayerService> KorvexMultiplayerServiceProvider::CreateInstance() {
  const auto service = MakeRef<KorvexMultiplayerService>(Services::Get<backend::IKorvexClientV2>(),
                                                         Services::Get<backend::IKorvexSocketV2>());
  // Kept as the concrete type, because TearDown needs Dispose.
  service_ = service;
  return service;
}

void KorvexMultiplayerServiceProvider::TearDown() {
  // Empty if no instance was ever made.
  if (service_) service_->Dispose();
  LazyScriptableService::TearDown();
}

}  // namespace tresk::multiplayer
