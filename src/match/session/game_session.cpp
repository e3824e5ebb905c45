/*
 * Builds a session from its handlers and ends it once, closing the getters, disposing the handlers
 * and then telling the listeners.
 */
#include "match/session/game_session.h"

#include <utility>

#include "match/session/errors.h"

namespace tresk::match {
namespace {

// The handler interfaces don't derive from `IDisposable`, so the cast asks at run time; a handler
// without it is left alone.
void DisposeIfDisposable(const auto& handler) {
  if (auto* disposable = dynamic_cast<IDisposable*>(&*handler)) disposable->Dispose();
}

}  // namespace

GameSession::GameSession(std::string sessionID, const SessionHandlers& handlers,
                         List<int> matchSeed, Promise<std::string> rejoinData,
                         Ref<match::MatchArgs> matchArgs)
    : sessionId_(std::move(sessionID)),
      handlers_{Required(handlers.gameActions, "gameActionHandler"),
                Required(handlers.chat, "chatMoveHandler"),
                Required(handlers.turnTimer, "turnTimerHandler"),
                Required(handlers.matchState, "matchStateHandler"),
                Required(handlers.connectedPlayers, "connectedPlayersHandler")},
      matchSeed_(std::move(matchSeed)),
      rejoinData_(std::move(rejoinData)),
      matchArgs_(Required(std::move(matchArgs), "matchArgs")) {}

void GameSession::Dispose() {
  // The flag is set before anything is disposed: a nested or second call returns at once, and
  // listeners of `Disposed` already find `Alive()` false.
  if (std::exchange(disposed_, true)) return;
  DisposeIfDisposable(handlers_.gameActions);
  DisposeIfDisposable(handlers_.chat);
  DisposeIfDisposable(handlers_.turnTimer);
  DisposeIfDisposable(handlers_.matchState);
  DisposeIfDisposable(handlers_.connectedPlayers);
  Disposed.Raise();
}

void GameSession::ThrowIfDisposed() const {
  if (disposed_) throw ObjectDisposedError(typeid(*this));
}

}  // namespace tresk::match
