/*
 * Carries game actions and chat lines over the realtime match, turning each move into a payload of
 * numbered slots and back. Incoming game actions are measured against lastMoveId_: the next id is
 * handed on at once, a later one waits, and a repeat is dropped. A chat line leaves an entry in
 * unanswered_ until an echo, a refusal, a reconnection, a failed send, disposal or a timeout ends
 * it. The session-side wrappers turn tasks into promises, pass received moves up and dispose the
 * transport beneath them.
 */
#include "multiplayer/handlers/korvex_move_handlers.h"

#include <utility>

#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/async/task_bridge.h"
#include "foundation/services/services.h"
#include "multiplayer/compat/korvex_records.h"
#include "multiplayer/realtime/op_code.h"
#include "multiplayer/session/errors.h"
#include "platform/base/delay.h"
#include "platform/base/encoding.h"
#include "platform/base/log.h"
#include "platform/net/api_errors.h"

namespace tresk::multiplayer {
namespace {

constexpr auto kRestoreMovesRequest = OpCode::From(
    OpCodeGroup::RestoreMoves, OpCode::Direction::ClientToServer, OpCode::Type::Request);

/// Who sent a move: a stand-in built from the presence, not the session's seat.
Ref<Player> PlayerFrom(const Optional<net::UserPresence>& presence) {
  if (!presence) return {};
  return MakeRef<KorvexPlayer>(presence->UserId, presence->Username, 0, net::NumberMap(),
                               net::TextMap());
}

// Text and bytes have a slot each; the one that the move does not fill is marked absent.
void SetText(KorvexData& payload, int index, const MoveData& move) {
  if (move.IsText()) {
    payload.SetString(index, *move.Text);
  } else {
    payload.SetAbsent(index);
  }
}

// Bytes travel as Base64 text in a string slot, which BytesAt turns back.
void SetBytes(KorvexData& payload, int index, const MoveData& move) {
  if (move.IsBinary()) {
    payload.SetString(index, ToBase64(*move.Binary));
  } else {
    payload.SetAbsent(index);
  }
}

/// How long a chat line waits for its echo: as long as the table waits for any message before it
/// takes the socket for lost.
TimeSpan EchoWait() {
  // The serialized config gives the fallback; the remote one replaces it only if it is registered
  // and holds timeouts.
  float seconds = data::SerializationGameTimeoutsConfig().socketInGamePingMaxTimeout;
  if (Services::CanGet<data::ITreskKorvexConfig>()) {
    if (const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig()) {
      seconds = timeouts->socketInGamePingMaxTimeout;
    }
  }
  return TimeSpan::FromSeconds(seconds);
}

Optional<std::string> BytesAt(const KorvexData& payload, int index) {
  const auto text = payload.GetString(index);
  return text ? FromBase64(*text) : Optional<std::string>();
}

}  // namespace

// Game actions.

KorvexGameActionMoveHandlerAsync::KorvexGameActionMoveHandlerAsync(
    Handle<IKorvexMultiplayerService> service)
    : KorvexMoveHandlerAsync(OpCodeGroup::Move, /*reliable=*/true, service),
      service_(std::move(service)) {
  // The parameter has been moved from by now, so the check must read the member. The base is
  // initialised before service_, which is why it can still be given the handle.
  if (!service_) throw ArgumentNullError("service");
  service_->Reconnected.Subscribe(this,
                                  &KorvexGameActionMoveHandlerAsync::MultiplayerOnReconnected);
}

void KorvexGameActionMoveHandlerAsync::Dispose() {
  if (service_) service_->Reconnected.Unsubscribe(this);
  KorvexMoveHandlerAsync::Dispose();
}

// Slot 1 holds the id, 2 the text and 3 the bytes. Deserialize reads the same numbers, so the two
// must change together.
KorvexData KorvexGameActionMoveHandlerAsync::Serialize(const GameActionMove& move) {
  KorvexData payload;
  payload.SetInt(1, move.Id);
  SetText(payload, 2, move);
  SetBytes(payload, 3, move);
  return payload;
}

GameActionMove KorvexGameActionMoveHandlerAsync::Deserialize(
    const KorvexData& payload, const Optional<net::UserPresence>& sender) {
  const auto id = payload.GetInt(1);
  // Without an id the move has no place in the order, so it cannot be queued or handed on.
  if (!id) throw InvalidOperationError("A game action must have an id");
  GameActionMove move;
  move.Id = *id;
  move.Text = payload.GetString(2);
  move.Binary = BytesAt(payload, 3);
  move.Sender = PlayerFrom(sender);
  return move;
}

void KorvexGameActionMoveHandlerAsync::MultiplayerOnReceivedMatchState(
    const KorvexMatchState& message) {
  if (message.OpCode != requestOpCode) return;
  const auto received = TryDeserialize(message);
  if (!received) return;
  const auto& move = *received;
  LogInfo("[MOVE HANDLER] received {0}", move);

  // With lastMoveId_ at 3, moves 5 and 6 wait as [6, 5]. When 4 comes it is delivered, then the
  // loop takes 5 and 6 off the end, and lastMoveId_ is 6.
  if (move.Id == lastMoveId_ + 1) {
    receivedFirstMove_ = true;
    Deliver(move);
    while (!orderedMoves_.IsEmpty() && orderedMoves_.Last().Id == lastMoveId_ + 1) {
      LogInfo("[MOVE HANDLER] sending out-of-order move in correct order {0}",
              orderedMoves_.Last());
      // The move leaves the list before Deliver runs, so a listener that leads back here does not
      // find it still waiting.
      Deliver(orderedMoves_.RemoveLast());
    }
    return;
  }
  // Already handed on. A restore may bring such repeats: with lastMoveId_ at 4, ids 3 and 4 end
  // here.
  if (move.Id <= lastMoveId_) return;

  LogInfo("[MOVE HANDLER] received out-of-order move {0}", move);
  // The first copy of an id is the one; a second would hold back the moves behind it.
  const bool waits = orderedMoves_.Any([&](const auto& early) { return early.Id == move.Id; });
  if (waits) return;
  orderedMoves_.Add(move);
  orderedMoves_.Sort([](const GameActionMove& x, const GameActionMove& y) { return x.Id > y.Id; });
  // Nothing has been delivered yet and the first arrival is already ahead, say id 3 while
  // lastMoveId_ is 0, so the earlier moves are asked for. The flag lets this happen once; id 4
  // coming next just waits. A gap after the first delivery does not ask either, but waits for the
  // missing move or a reconnection.
  if (!receivedFirstMove_ && !std::exchange(firstMoveRestoreRequested_, true)) {
    MultiplayerOnReconnected(true);
  }
}

void KorvexGameActionMoveHandlerAsync::Deliver(const GameActionMove& move) {
  // Set before the listeners run, so a repeat of this move that arrives during the call counts as
  // old.
  lastMoveId_ = move.Id;
  InvokeMoveReceived(move);
}

void KorvexGameActionMoveHandlerAsync::MultiplayerOnReconnected(bool success) {
  // A restore is asked for within a match, so without a current one there is nothing to request.
  if (!success || !service_->CurrentMatch()) return;
  RequestRestore().Forget();
}

Task<> KorvexGameActionMoveHandlerAsync::RequestRestore() {
  LogInfo("[MOVE HANDLER] Requesting move restore (last move id: {0})", lastMoveId_);
  // Slot 2 tells the last id handed on, not the highest one seen. With 3 delivered and 5 waiting
  // it says 3; a second copy of 5 is then dropped by the duplicate check.
  const auto request = KorvexData().SetInt(1, 1).SetInt(2, lastMoveId_);
  // Nobody awaits this task, so a failed send has to be caught and logged here.
  const auto sent = co_await Settled(
      service_->SendMatchStateAsync(kRestoreMovesRequest.Value, request, {}, false));
  if (sent) co_return;
  LogError("[MOVE HANDLER] Cannot request move restore");
  LogException(sent.Error());
}

// Chat.

KorvexChatMoveHandlerAsync::KorvexChatMoveHandlerAsync(Handle<IKorvexMultiplayerService> service)
    : KorvexMoveHandlerAsync(OpCodeGroup::Chat, /*reliable=*/false, service),
      service_(std::move(service)) {
  // Unlike game actions, chat accepts an empty service; it then hears of no refusals or
  // reconnections.
  if (!service_) return;
  service_->ReceivedRejection.Subscribe(this, &KorvexChatMoveHandlerAsync::OnRejection);
  service_->Reconnected.Subscribe(this, &KorvexChatMoveHandlerAsync::OnReconnected);
}

void KorvexChatMoveHandlerAsync::Dispose() {
  if (service_) {
    service_->ReceivedRejection.Unsubscribe(this);
    service_->Reconnected.Unsubscribe(this);
  }
  KorvexMoveHandlerAsync::Dispose();
  // Set before the waiting lines fail, so a caller that answers the failure with another Send is
  // refused.
  disposed_ = true;
  FailUnanswered("The session is over");
}

Task<> KorvexChatMoveHandlerAsync::Send(const ChatMove& move, Optional<bool> reliably) {
  LogInfo("[MOVE HANDLER] sending chat {0}", move);
  if (disposed_) return Task<>::FromError(ObjectDisposedError(typeid(*this)));
  // The move is serialized now and the payload passed by value, because the coroutine may run on
  // after the caller's move is gone.
  return SendAndAwait(Serialize(move), reliably.ValueOr(reliable));
}

Task<> KorvexChatMoveHandlerAsync::SendAndAwait(KorvexData payload, bool reliably) {
  const auto service = multiplayer();
  const TaskCompletionSource<> answer;
  // The local id tells equal lines apart. Removing by content could drop the entry of another send
  // with the same text.
  const int id = ++sends_;
  const auto forget = [&] {
    unanswered_.RemoveAll([&](const Unanswered& each) { return each.id == id; });
  };
  // Before the send: the direct transport may answer before the send is done.
  unanswered_.Add({id, payload.Serialize(), answer});
  const auto sent =
      co_await Settled(service->SendMatchStateAsync(requestOpCode, payload, {}, reliably));
  if (!sent) {
    forget();
    sent.Error().Throw();
  }
  const auto echoed = co_await Settled(WithTimeout(answer.GetTask(), EchoWait()));
  if (echoed) co_return;
  // A refusal, a reconnection or disposal has already removed the entry; after a timeout it is
  // still there, and left behind it would take the answer meant for a later equal line.
  forget();
  if (echoed.Error().Is<TimeoutError>()) {
    LogWarning("[MOVE HANDLER] No echo came for the chat line {0}", payload.Serialize());
  }
  echoed.Error().Throw();
}

void KorvexChatMoveHandlerAsync::OnReconnected(bool) {
  FailUnanswered("The match was joined again before the line came back");
}

void KorvexChatMoveHandlerAsync::FailUnanswered(const std::string& why) {
  // The list is emptied before any answer is set, so a sender that resumes at once and removes its
  // entry does not change the list being walked.
  for (const auto& each : std::exchange(unanswered_, {})) {
    each.answer.TrySetError(net::ConnectionError(why));
  }
}

bool KorvexChatMoveHandlerAsync::IsMine(const Optional<net::UserPresence>& sender) const {
  const auto match = service_ ? service_->CurrentMatch() : Ref<KorvexMatch>();
  // Without a sender or a current match nothing counts as an echo.
  return sender && match && sender->UserId == match->Self().UserId;
}

void KorvexChatMoveHandlerAsync::MultiplayerOnReceivedMatchState(const KorvexMatchState& message) {
  if (message.OpCode == requestOpCode && IsMine(message.UserPresence)) {
    // The payload carries no send id, so an echo is matched by its serialized content. Of two
    // equal lines the one sent first is found first.
    const std::string state = message.State.Serialize();
    const int index =
        unanswered_.FindIndex([&](const Unanswered& each) { return each.state == state; });
    if (index >= 0) unanswered_.RemoveAt(index).answer.TrySetResult();
  }
  // The base gets the message in either case, so the player's own echoed line is passed to it like
  // anybody else's.
  KorvexMoveHandlerAsync::MultiplayerOnReceivedMatchState(message);
}

void KorvexChatMoveHandlerAsync::OnRejection(const KorvexData& refused) {
  const std::string state = refused.Serialize();
  const int index =
      unanswered_.FindIndex([&](const Unanswered& each) { return each.state == state; });
  // The refused payload matches no waiting chat line, so there is no sender to tell.
  if (index < 0) return;
  LogWarning("[MOVE HANDLER] The server refused the chat line {0}", state);
  unanswered_.RemoveAt(index).answer.TrySetError(
      InvalidOperationError("The server refused the chat line"));
}

// Slot 1 holds the text and 2 the bytes, one lower than in a game action, since chat has no id.
KorvexData KorvexChatMoveHandlerAsync::Serialize(const ChatMove& move) {
  KorvexData payload;
  SetText(payload, 1, move);
  SetBytes(payload, 2, move);
  return payload;
}

ChatMove KorvexChatMoveHandlerAsync::Deserialize(const KorvexData& payload,
                                                 const Optional<net::UserPresence>& sender) {
  ChatMove move;
  move.Text = payload.GetString(1);
  move.Binary = BytesAt(payload, 2);
  move.Sender = PlayerFrom(sender);
  return move;
}

// The session's side.

template <class TMove>
KorvexMoveHandler<TMove>::KorvexMoveHandler(Ref<IMoveHandlerAsync<TMove>> moveHandlerImplementation)
    : moveHandlerImplementation_(
          Required(std::move(moveHandlerImplementation), "moveHandlerImplementation")) {
  moveHandlerImplementation_->MoveReceived.Subscribe(this, &KorvexMoveHandler::Relay);
}

template <class TMove>
Promise<> KorvexMoveHandler<TMove>::Send(const TMove& move) {
  // The empty option leaves the choice of reliability to the implementation's own default.
  return AsPromise(moveHandlerImplementation_->Send(move, {}));
}

template <class TMove>
void KorvexMoveHandler<TMove>::ConfirmAllMoveReceived(int upTo) {
  moveHandlerImplementation_->ConfirmAllMoveReceived(upTo);
}

template <class TMove>
void KorvexMoveHandler<TMove>::Dispose() {
  // Unsubscribing comes first, so nothing is relayed while the implementation is being disposed.
  moveHandlerImplementation_->MoveReceived.Unsubscribe(this);
  if (auto* disposable = dynamic_cast<IDisposable*>(&*moveHandlerImplementation_)) {
    disposable->Dispose();
  }
}

template <class TMove>
void KorvexMoveHandler<TMove>::Relay(const SingleEventArgs<TMove>& received) {
  this->MoveReceived.Raise(received.Value);
}

// The member templates are defined in this source file, so each move type needs its instantiation
// here, matching the extern declarations in the header.
template class KorvexMoveHandler<GameActionMove>;
template class KorvexMoveHandler<ChatMove>;

// Both members share one transport. moveHandler_ is declared first in the class and so is already
// set when the action handler is built from it.
DisposingGameActionHandler::DisposingGameActionHandler(Ref<IMoveHandler<GameActionMove>> handler)
    : moveHandler_(Required(std::move(handler), "handler")),
      gameActionHandler_(MakeRef<GameActionHandler>(moveHandler_)) {}

void DisposingGameActionHandler::Dispose() {
  // The ordering layer goes before the transport that it was built on.
  gameActionHandler_->Dispose();
  if (auto* disposable = dynamic_cast<IDisposable*>(&*moveHandler_)) disposable->Dispose();
}

}  // namespace tresk::multiplayer
