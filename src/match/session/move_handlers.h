#pragma once

#include "foundation/async/disposable.h"
#include "foundation/logging/logger.h"
#include "match/session/handlers.h"
#include "platform/base/culture.h"
#include "platform/base/ordered_map.h"

namespace tresk::match {

/// Numbers the player's game actions, and hands over those of the match strictly in order. The
/// player's own count only when they come back, like everybody else's; the first of an id wins.
class GameActionHandler final : public RefCounted, public IGameActionHandler, public IDisposable {
 public:
  explicit GameActionHandler(Ref<IMoveHandler<GameActionMove>> handler);

  bool Disposed() const override { return disposed_; }
  Promise<> Send(MoveData move) override;
  Optional<GameActionMove> TryReceive() override;
  void Dispose() override;

  /// "G" counts the moves that wait, and "V" lists them.
  std::string ToString(std::string_view format = {}, const Culture& = Culture::Invariant()) const;

 private:
  void OnMoveReceived(const GameActionMove& move);

  Ref<ILogger> logger_;
  Ref<IMoveHandler<GameActionMove>> transport_;
  OrderedMap<int, GameActionMove> received_;
  int maxIdSeen_ = 0;
  int nextId_ = 1;
  bool disposed_ = false;
};

/// Passes chat moves to and from their transport, in no particular order.
class ChatMoveHandler : public RefCounted, public IChatMoveHandler {
 public:
  explicit ChatMoveHandler(Ref<IMoveHandler<ChatMove>> moveHandler);

  Promise<> Send(MoveData move) override;

 protected:
  virtual void OnMoveReceived(const ChatMove& move);

 private:
  Ref<ILogger> logger_;
  Ref<IMoveHandler<ChatMove>> transport_;
};

}  // namespace tresk::match
