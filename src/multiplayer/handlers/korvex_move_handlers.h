#pragma once

#include "backend/moves/korvex_move_handler_async.h"
#include "foundation/async/disposable.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "multiplayer/session/move_handlers.h"

// The moves of a session on the realtime match: game actions, reliable and strictly in order, and
// chat, unreliable and as it comes.
namespace tresk::multiplayer {

template <class TMove>
using IMoveHandlerAsync = backend::IMoveHandlerAsync<TMove>;
template <class TMove>
using KorvexMoveHandlerAsync = backend::KorvexMoveHandlerAsync<TMove, IKorvexMultiplayerService>;

/// Sends game actions reliably, and hands on those of the match in id order: one that comes early
/// waits for the gap to fill. After a reconnection, and when the first to come is not the first of
/// the match, it asks the server for the moves that it missed.
class KorvexGameActionMoveHandlerAsync final : public KorvexMoveHandlerAsync<GameActionMove>,
                                               public IDisposable {
 public:
  /// Throws without a service: it must hear of every reconnection.
  explicit KorvexGameActionMoveHandlerAsync(Handle<IKorvexMultiplayerService> service);

  /// Stops listening; what waits stays.
  void Dispose() override;

 protected:
  KorvexData Serialize(const GameActionMove& move) override;
  GameActionMove Deserialize(const KorvexData& payload,
                             const Optional<net::UserPresence>& sender) override;
  void MultiplayerOnReceivedMatchState(const KorvexMatchState& message) override;

 private:
  void MultiplayerOnReconnected(bool success);
  Task<> RequestRestore();
  void Deliver(const GameActionMove& move);

  Handle<IKorvexMultiplayerService> service_;
  int lastMoveId_ = 0;
  bool receivedFirstMove_ = false;
  bool firstMoveRestoreRequested_ = false;
  /// Those that came early, by descending id, so the next one due is the last.
  List<GameActionMove> orderedMoves_;
};

/// Sends and raises chat moves as they come, neither numbered nor kept. A send ends when the
/// server has passed the line on (its echo is back here), and fails when the server refused it, as
/// it refuses a line beyond the table chat's rate. It fails too when no echo can come any more:
/// the session is disposed, the match was joined again (a line is not sent again), or the echo is
/// later than the table waits for the socket before it takes it for lost.
class KorvexChatMoveHandlerAsync final : public KorvexMoveHandlerAsync<ChatMove>,
                                         public IDisposable {
 public:
  explicit KorvexChatMoveHandlerAsync(Handle<IKorvexMultiplayerService> service);

  Task<> Send(const ChatMove& move, Optional<bool> reliable = {}) override;
  void Dispose() override;

 protected:
  KorvexData Serialize(const ChatMove& move) override;
  ChatMove Deserialize(const KorvexData& payload,
                       const Optional<net::UserPresence>& sender) override;
  void MultiplayerOnReceivedMatchState(const KorvexMatchState& message) override;

 private:
  /// A line sent and not yet echoed or refused; the same line twice is answered in order.
  struct Unanswered {
    int id = 0;
    std::string state;
    TaskCompletionSource<> answer;
  };

  Task<> SendAndAwait(KorvexData payload, bool reliably);
  void OnRejection(const KorvexData& state);
  void OnReconnected(bool);
  void FailUnanswered(const std::string& why);
  bool IsMine(const Optional<net::UserPresence>& sender) const;

  Handle<IKorvexMultiplayerService> service_;
  List<Unanswered> unanswered_;
  int sends_ = 0;
  bool disposed_ = false;
};

/// The session's side of a move transport: the same moves, with promises.
template <class TMove>
class KorvexMoveHandler final : public RefCounted, public IMoveHandler<TMove>, public IDisposable {
 public:
  explicit KorvexMoveHandler(Ref<IMoveHandlerAsync<TMove>> moveHandlerImplementation);

  Promise<> Send(const TMove& move) override;
  void ConfirmAllMoveReceived(int upTo) override;
  void Dispose() override;

 private:
  void Relay(const SingleEventArgs<TMove>& received);

  Ref<IMoveHandlerAsync<TMove>> moveHandlerImplementation_;
};

using KorvexGameActionMoveHandler = KorvexMoveHandler<GameActionMove>;
using KorvexChatMoveHandler = KorvexMoveHandler<ChatMove>;

/// The game actions of a session: numbered and ordered by a `GameActionHandler`, which goes with
/// the transport beneath it.
class DisposingGameActionHandler final : public RefCounted,
                                         public IGameActionHandler,
                                         public IDisposable {
 public:
  explicit DisposingGameActionHandler(Ref<IMoveHandler<GameActionMove>> handler);

  bool Disposed() const override { return gameActionHandler_->Disposed(); }
  Promise<> Send(MoveData move) override { return gameActionHandler_->Send(std::move(move)); }
  Optional<GameActionMove> TryReceive() override { return gameActionHandler_->TryReceive(); }
  void Dispose() override;

 private:
  Ref<IMoveHandler<GameActionMove>> moveHandler_;
  Ref<GameActionHandler> gameActionHandler_;
};

extern template class KorvexMoveHandler<GameActionMove>;
extern template class KorvexMoveHandler<ChatMove>;

}  // namespace tresk::multiplayer
