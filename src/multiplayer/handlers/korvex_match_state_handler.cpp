/*
 * Runs the end of a match and the agreement on a rematch. The asynchronous handler sends the end
 * and rematch messages, collects each player's party id as their asks arrive, and settles one
 * shared result when everybody awaited has asked or the countdown runs out. Its services are
 * looked up on first use if none were given. The second class wraps such handlers for the session,
 * turning tasks into promises and relaying their events.
 */
#include "multiplayer/handlers/korvex_match_state_handler.h"

#include <utility>

#include "backend/client/i_korvex_client_v2.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "foundation/async/task_bridge.h"
#include "foundation/services/services.h"
#include "multiplayer/session/errors.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"

namespace tresk::multiplayer {
namespace {

constexpr OpCode Request(OpCodeGroup group) {
  return OpCode::From(group, OpCode::Direction::ClientToServer, OpCode::Type::Request);
}

// The same codes serve for sending and for receiving: OnMatchState compares incoming messages with
// these request codes.
constexpr auto endMatchRequestOpCode = Request(OpCodeGroup::EndMatch);
constexpr auto askRematchRequestOpCode = Request(OpCodeGroup::AskRematch);
constexpr auto rematchReadyRequestOpCode = Request(OpCodeGroup::RematchReady);
constexpr auto restoreMovesRequestOpCode = Request(OpCodeGroup::RestoreMoves);

constexpr int kPartySize = 4;

}  // namespace

KorvexMatchStateHandlerAsync::KorvexMatchStateHandlerAsync(
    Ref<IConnectedPlayersHandler> playersHandler, Handle<IKorvexMultiplayerService> service,
    Handle<backend::IKorvexClientV2> client, Handle<backend::IKorvexSocketV2> socket)
    : playersHandler_(Required(std::move(playersHandler), "playersHandler")),
      client_(std::move(client)),
      socket_(std::move(socket)) {
  if (service) Attach(service);
  // One who asked from the background, as the full-screen ad of a Rematch tap sends one there,
  // counts again once back: then everybody there may have asked.
  playersHandler_->PlayerStateChanged.Subscribe(
      this, [this](const PlayerStateChangedEventArgs& change) {
        if (change.NewStatus == PlayerStatus::Human && !rematchParties_.IsEmpty()) CheckRematch();
      });
}

void KorvexMatchStateHandlerAsync::Dispose() {
  disposed_ = true;
  if (multiplayer_) multiplayer_->ReceivedMatchState.Unsubscribe(this);
  playersHandler_->PlayerStateChanged.Unsubscribe(this);
  // Ends the wait of anyone still holding on for the rematch. If the result is already settled,
  // the Try form leaves it as it is.
  rematchReadySource_.TrySetResult(false);
}

// Ending.

Task<Ref<IMatchOverHandlerAsync>> KorvexMatchStateHandlerAsync::EndMatchAsync(int rematchTimeout) {
  // Ending covers the time while the message is on its way; MatchOver follows only after the send.
  // The countdown does not start here but in OnMatchState, when an end message arrives.
  currentState_ = MatchState::Ending;
  const auto message = KorvexData().SetInt(CountDownId, rematchTimeout);
  co_await Multiplayer()->SendMatchStateAsync(endMatchRequestOpCode.Value, message, {}, true);
  currentState_ = MatchState::MatchOver;
  co_return Ref<IMatchOverHandlerAsync>(this);
}

Task<bool> KorvexMatchStateHandlerAsync::AskRematch() {
  if (disposed_) throw ObjectDisposedError(typeid(*this));
  LogInfo("[MATCH OVER HANDLER] AskRematch");
  const auto party = co_await Socket()->CreatePartyAsync(/*open=*/true, kPartySize);
  const auto session = co_await Client()->CurrentSession();
  // Recorded before the message goes out, so that another player's ask arriving during the send
  // already finds this player's party in CheckRematch.
  rematchParties_.Set(session->UserId, party.Id);
  const auto message = KorvexData().SetString(1, party.Id);
  co_await Multiplayer()->SendMatchStateAsync(askRematchRequestOpCode.Value, message, {}, true);
  co_return true;
}

// Receiving.

// Server ready and the rematch timer need nothing.
void KorvexMatchStateHandlerAsync::OnMatchState(const KorvexMatchState& message) {
  const auto opCode = message.OpCode;
  if (opCode == endMatchRequestOpCode.Value) {
    // Without a time the countdown gets 0, which neither raises a count nor fires the result.
    RematchCountDown(message.State.GetInt(CountDownId).ValueOr(0)).Forget();
  } else if (opCode == rematchReadyRequestOpCode.Value) {
    // Only logged: each device settles readiness for itself in FireRematchReady.
    LogInfo("[MATCH OVER HANDLER] Received RematchReady {0}", message.State);
  } else if (opCode == askRematchRequestOpCode.Value) {
    if (!message.UserPresence) return;
    // One party is kept for each player, so asking again replaces the earlier id.
    rematchParties_.Set(message.UserPresence->UserId, message.State.GetString(1).ValueOrDefault());
    CheckRematch();
  } else if (opCode == restoreMovesRequestOpCode.Value) {
    LogInfo("[MOVE HANDLER] Requested moves database #{0}", message.State.GetInt(1) == 1);
    if (RestoreMoveRequested.HasSubscribers()) RestoreMoveRequested.Raise(message);
  }
}

Task<> KorvexMatchStateHandlerAsync::RematchCountDown(int seconds) {
  // Raises the seconds left after each full second: 3 gives 2, 1, 0 and then the result. With 0 or
  // less the loop and the firing below are both skipped.
  for (int left = seconds; left > 0;) {
    co_await DelayRealTime(1.0);
    // Dispose may have run during the delay, so this is checked after each wait and before anyone
    // is told.
    if (disposed_) co_return;
    --left;
    LogInfo("[MATCH OVER HANDLER] Received RematchCountDown {0}", left);
    if (RematchCountdown.HasSubscribers()) RematchCountdown.Raise(left);
  }
  if (seconds > 0) co_await FireRematchReady();
}

// Everybody there has asked when each player the bot does not stand in for has a party. A count
// of the parties would take one who asked and then went to the background, or left, for one who is
// there and has not asked, who would then be sent off by another's ask. One whose connection has
// dropped for a moment is waited for as one who is there: back within the time to ask, they may
// still ask, where the others' rematch would have been made without them.
void KorvexMatchStateHandlerAsync::CheckRematch() {
  // With nobody there, no seat may be awaited, and All would then hold without a single ask. This
  // keeps an empty table from agreeing to a rematch.
  if (disposed_ || playersHandler_->ConnectedHumans() == 0) return;
  // Say A has asked, B is in the background and C is a bot: only A is awaited, so the rematch is
  // ready. If B is cut off instead, B is awaited too and it is not.
  const bool everybodyAsked = playersHandler_->MatchOrder().All([this](const Ref<Player>& player) {
    const bool awaited = player->Status() == PlayerStatus::Human || playersHandler_->CutOff(player);
    return !awaited || rematchParties_.Find(player->PlayerId);
  });
  if (everybodyAsked) FireRematchReady().Forget();
}

Task<> KorvexMatchStateHandlerAsync::FireRematchReady() {
  if (disposed_) co_return;
  const auto session = co_await Client()->CurrentSession();
  // Goes by the connection and not by the status, so a local player who is paused, but still
  // connected, is ready. Without a seat of their own the answer is false.
  const bool ready = playersHandler_->MatchOrder().Any([&](const Ref<Player>& player) {
    return player->PlayerId == session->UserId && player->Connected();
  });
  LogInfo("[MATCH OVER HANDLER] Firing RematchReady Autonomously: {0}", ready);
  // The countdown and several asks can each get here, and Dispose may have come during the wait
  // above; the first result stands.
  rematchReadySource_.TrySetResult(ready);
}

// Services.

Handle<IKorvexMultiplayerService> KorvexMatchStateHandlerAsync::Multiplayer() {
  // Attaching on first use also starts the listening: until then, a handler made without a service
  // receives no messages.
  if (!multiplayer_) Attach(Services::Get<IKorvexMultiplayerService>());
  return multiplayer_;
}

Handle<backend::IKorvexClientV2> KorvexMatchStateHandlerAsync::Client() {
  if (!client_) client_ = Services::Get<backend::IKorvexClientV2>();
  return client_;
}

Handle<backend::IKorvexSocketV2> KorvexMatchStateHandlerAsync::Socket() {
  if (!socket_) socket_ = Services::Get<backend::IKorvexSocketV2>();
  return socket_;
}

void KorvexMatchStateHandlerAsync::Attach(const Handle<IKorvexMultiplayerService>& service) {
  multiplayer_ = service;
  service->ReceivedMatchState.Subscribe(this, &KorvexMatchStateHandlerAsync::OnMatchState);
}

// The session's side.

KorvexMatchStateHandler::KorvexMatchStateHandler(
    Ref<IMatchStateHandlerAsync> matchStateHandlerImplementation,
    Ref<IMatchOverHandlerAsync> matchOverHandlerImplementation)
    : matchStateHandlerImplementation_(
          Required(std::move(matchStateHandlerImplementation), "matchStateHandlerImplementation")),
      matchOverHandlerImplementation_(
          Required(std::move(matchOverHandlerImplementation), "matchOverHandlerImplementation")) {
  matchOverHandlerImplementation_->RematchCountdown.Subscribe(
      this, &KorvexMatchStateHandler::RelayCountdown);
  matchStateHandlerImplementation_->RestoreMoveRequested.Subscribe(
      this, &KorvexMatchStateHandler::RelayRestoreMoveRequested);
}

MatchState KorvexMatchStateHandler::CurrentState() const {
  return matchStateHandlerImplementation_->CurrentState();
}

Promise<Ref<IMatchOverHandler>> KorvexMatchStateHandler::EndMatch(int rematchTimeout) {
  co_await matchStateHandlerImplementation_->EndMatchAsync(rematchTimeout);
  // The session gets this wrapper as its match-over handler, not the implementation's own, so
  // later calls keep going through the promises here.
  co_return Ref<IMatchOverHandler>(this);
}

Task<Ref<IMatchOverHandlerAsync>> KorvexMatchStateHandler::EndMatchAsync(int rematchTimeout) {
  return matchStateHandlerImplementation_->EndMatchAsync(rematchTimeout);
}

Promise<bool> KorvexMatchStateHandler::RematchReady() const {
  return AsPromise(matchOverHandlerImplementation_->RematchReady());
}

Promise<bool> KorvexMatchStateHandler::AskRematch() {
  return AsPromise(matchOverHandlerImplementation_->AskRematch());
}

bool KorvexMatchStateHandler::Alive() const { return matchOverHandlerImplementation_->Alive(); }

const OrderedMap<std::string, std::string>& KorvexMatchStateHandler::RematchParties() const {
  return matchStateHandlerImplementation_->RematchParties();
}

void KorvexMatchStateHandler::Dispose() {
  // An implementation need not be disposable; the cast then gives null and it is passed over. If
  // one object serves in both roles, its Dispose runs twice and must bear that.
  for (const auto& implementation : {matchStateHandlerImplementation_.As<IDisposable>(),
                                     matchOverHandlerImplementation_.As<IDisposable>()}) {
    if (implementation) implementation->Dispose();
  }
}

}  // namespace tresk::multiplayer
