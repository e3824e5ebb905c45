#pragma once

#include "match/session/game_session.h"
#include "platform/engine/scene/node.h"

namespace tresk::match {

/// The online match that the table plays, for the whole run: each online join leaves its session
/// here. A session that has ended is forgotten when it is next asked for.
class GameSessionProvider final : public RefCounted {
 public:
  Ref<IGameSession> GameSession() {
    if (gameSession_ && !gameSession_->Alive()) gameSession_ = nullptr;
    return gameSession_;
  }
  void SetGameSession(Ref<IGameSession> session) { gameSession_ = std::move(session); }

 private:
  Ref<IGameSession> gameSession_;
};

/// The provider that serves the scene of this object.
Handle<GameSessionProvider> SessionsOf(const Node& node);

}  // namespace tresk::match
