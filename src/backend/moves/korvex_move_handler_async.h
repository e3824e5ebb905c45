#pragma once

#include <cstdint>
#include <string>

#include "foundation/events/event_args.h"
#include "foundation/services/services.h"
#include "platform/base/encoding.h"
#include "platform/base/event.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/task.h"
#include "platform/base/type_name.h"
#include "platform/net/realtime_records.h"

namespace tresk::backend {

/// Sends and receives one kind of move of an online match.
template <class TMove>
class IMoveHandlerAsync {
 public:
  virtual ~IMoveHandlerAsync() = default;

  /// Without `reliable`, the handler's own choice holds.
  virtual Task<> Send(const TMove& move, Optional<bool> reliable = {}) = 0;
  virtual void ConfirmAllMoveReceived(int upTo) = 0;

  Event<const SingleEventArgs<TMove>&> MoveReceived;
};

/// Carries the moves of one op code over the match service; a subclass says how a move becomes a
/// payload and back. It checks neither order nor duplicates nor sender.
///
/// A move has `ToString()` and a `Sender` that may be none. `TService`, the match service, has the
/// types `Data` (a positional payload) and `MatchState`, the event `ReceivedMatchState`, and
/// `SendMatchStateAsync(opCode, data, presences, reliable)`.
template <class TMove, class TService>
class KorvexMoveHandlerAsync : public RefCounted, public IMoveHandlerAsync<TMove> {
 public:
  using Data = typename TService::Data;
  using MatchState = typename TService::MatchState;

  /// Without a service it hears nothing until its first `Send`, which takes one from `Services`.
  KorvexMoveHandlerAsync(const auto& opCodeGroup, bool reliable, const Ref<TService>& service = {})
      : requestOpCode(static_cast<int64_t>(opCodeGroup.Value) << kOpCodeFlagBits),
        reliable(reliable) {
    if (service) Attach(service);
  }

  Task<> Send(const TMove& move, Optional<bool> reliably = {}) override {
    LogSending(move);
    const auto service = multiplayer();
    return service->SendMatchStateAsync(requestOpCode, Serialize(move), {},
                                        reliably.ValueOr(reliable));
  }

  void ConfirmAllMoveReceived(int upTo) override { SetLastMoveId(requestOpCode, upTo); }
  void SetLastMoveId(int64_t group, int moveId) { lastMoveIds.Set(group, moveId); }

  virtual void Dispose() {
    if (multiplayer_) multiplayer_->ReceivedMatchState.Unsubscribe(this);
  }

  static Optional<std::string> ConvertFromBase64(const Optional<std::string>& encoded) {
    return encoded ? FromBase64(*encoded) : Optional<std::string>();
  }

  static Data EncodePlayer(const auto& player) {
    Data data;
    data.SetString(0, player.PlayerId);
    data.SetString(1, player.Name);
    data.SetInt(2, player.PeerId);
    data.SetString(3, player.CustomData.ToString());
    return data;
  }

  /// Throws for a payload without a peer id.
  template <class TPlayer>
  static Ref<TPlayer> DecodePlayer(const Data& message) {
    return MakeRef<TPlayer>(message.GetString(0).ValueOrDefault(),
                            message.GetString(1).ValueOrDefault(), *message.GetInt(2),
                            Json::Parse(message.GetString(3).ValueOr("{}")));
  }

 protected:
  virtual Data Serialize(const TMove& move) = 0;
  virtual TMove Deserialize(const Data& packet, const Optional<net::UserPresence>& sender) = 0;

  virtual void MultiplayerOnReceivedMatchState(const MatchState& message) {
    if (message.OpCode != requestOpCode) return;
    const auto move = TryDeserialize(message);
    if (!move) return;
    LogInfo("[MOVE HANDLER] received ${0}", *move);
    InvokeMoveReceived(*move);
  }

  /// None for a payload that is no move: a peer's garbage must not stop the match's other
  /// listeners, so it is only logged.
  Optional<TMove> TryDeserialize(const MatchState& message) {
    try {
      return Deserialize(message.State, message.UserPresence);
    } catch (const Error& error) {
      LogWarning("[MOVE HANDLER] rejected move {0}: {1}", message.State, error.Message());
      return {};
    }
  }

  /// A listener's error is logged, and goes no further.
  void InvokeMoveReceived(const TMove& move) {
    LogWarning("[MOVE HANDLER] Processing move: {0}", move);
    if (this->MoveReceived.HasSubscribers()) {
      RunGuarded([&] { this->MoveReceived.Raise(move); });
      return;
    }
    LogWarning("{0}Event fired without any listeners. Sender: {1}, arg: {2}",
               "[MoveHandler.MoveReceived]: ", ShortTypeName(typeid(*this)), move);
  }

  Handle<TService> multiplayer() {
    if (!multiplayer_) Attach(Services::Get<TService>());
    return multiplayer_;
  }

  const int64_t requestOpCode;
  const bool reliable;
  OrderedMap<int64_t, int> lastMoveIds;

 private:
  // Below the group come the direction and the type, both zero for a client's request.
  static constexpr int kOpCodeFlagBits = 2;

  void Attach(const Ref<TService>& service) {
    multiplayer_ = service;
    service->ReceivedMatchState.Subscribe(this,
                                          &KorvexMoveHandlerAsync::MultiplayerOnReceivedMatchState);
  }

  static void LogSending(const TMove& move) {
    constexpr auto kSenderLine =
        "[MOVE HANDLER] move sender is ${0} (C:${1} P:${2} S:${3} Id:${4})";
    LogInfo("[MOVE HANDLER] sending ${0}", move);
    const auto& sender = SenderOf(move);
    if (!sender) return LogInfo(kSenderLine, "", "", "", "", "");
    LogInfo(kSenderLine, sender, sender->Connected(), sender->Paused(), sender->Status(),
            sender->PlayerId);
  }

  static const auto& SenderOf(const TMove& move) {
    if constexpr (requires { move->Sender; }) {
      return move->Sender;
    } else {
      return move.Sender;
    }
  }

  Handle<TService> multiplayer_;
};

}  // namespace tresk::backend
