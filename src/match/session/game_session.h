/*
 * Describes a running match as one object that hands out its handlers, seed, rejoin data and args
 * until it is disposed. Those getters go through one shared check, which throws once the flag is
 * set. The id and the liveness skip it, so a holder can still tell which match has ended.
 */
#pragma once

#include <string>

#include "foundation/async/disposable.h"
#include "match/session/handlers.h"
#include "match/session/match_args.h"

namespace tresk::match {

/// A running online match. Once it is disposed, only `SessionId` and `Alive` still answer.
class IGameSession {
 public:
  virtual ~IGameSession() = default;

  virtual const std::string& SessionId() const = 0;
  virtual bool Alive() const = 0;

  virtual Ref<IGameActionHandler> GameActionHandler() const = 0;
  virtual Ref<IMoveHandler<ChatMove>> ChatMoveHandler() const = 0;
  virtual Ref<ITurnTimerHandler> TurnTimerHandler() const = 0;
  virtual Ref<IMatchStateHandler> MatchStateHandler() const = 0;
  virtual Ref<IConnectedPlayersHandler> ConnectedPlayersHandler() const = 0;
  /// Every device deals from it.
  virtual const List<int>& MatchSeed() const = 0;
  // Being a promise, it may settle after the session has been made.
  virtual Promise<std::string> RejoinData() const = 0;
  virtual Ref<match::MatchArgs> MatchArgs() const = 0;

  // `GameSession` raises it once, after its handlers were disposed; a listener that asks the
  // session for them gets an exception.
  Event<> Disposed;
};

/// The handlers are disposed with their session, in this order.
struct SessionHandlers {
  // None of these may be null: the constructor of `GameSession` throws on the first one missing.
  Ref<IGameActionHandler> gameActions;
  Ref<IMoveHandler<ChatMove>> chat;
  Ref<ITurnTimerHandler> turnTimer;
  Ref<IMatchStateHandler> matchState;
  Ref<IConnectedPlayersHandler> connectedPlayers;
};

class GameSession final : public RefCounted, public IGameSession, public IDisposable {
 public:
  GameSession(std::string sessionID, const SessionHandlers& handlers, List<int> matchSeed,
              Promise<std::string> rejoinData, Ref<match::MatchArgs> matchArgs);

  const std::string& SessionId() const override { return sessionId_; }
  bool Alive() const override { return !disposed_; }

  // The check guards the fetching alone; a handler fetched before disposal stays in the caller's
  // hands.
  Ref<IGameActionHandler> GameActionHandler() const override { return Live(handlers_).gameActions; }
  Ref<IMoveHandler<ChatMove>> ChatMoveHandler() const override { return Live(handlers_).chat; }
  Ref<ITurnTimerHandler> TurnTimerHandler() const override { return Live(handlers_).turnTimer; }
  Ref<IMatchStateHandler> MatchStateHandler() const override { return Live(handlers_).matchState; }
  Ref<IConnectedPlayersHandler> ConnectedPlayersHandler() const override {
    return Live(handlers_).connectedPlayers;
  }
  // The reference points into the session, so it must not outlive it.
  const List<int>& MatchSeed() const override { return Live(matchSeed_); }
  Promise<std::string> RejoinData() const override { return Live(rejoinData_); }
  Ref<match::MatchArgs> MatchArgs() const override { return Live(matchArgs_); }

  void Dispose() override;

 private:
  // Returns the field by reference, so `handlers_` isn't copied before a getter picks its member.
  template <class T>
  const T& Live(const T& field) const {
    ThrowIfDisposed();
    return field;
  }
  void ThrowIfDisposed() const;

  std::string sessionId_;
  SessionHandlers handlers_;
  List<int> matchSeed_;
  Promise<std::string> rejoinData_;
  Ref<match::MatchArgs> matchArgs_;
  // Goes from false to true in `Dispose` and never back.
  bool disposed_ = false;
};

}  // namespace tresk::match
