#pragma once

#include <string>

#include "foundation/logging/log_records.h"
#include "platform/base/action.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "rules/game.h"

namespace tresk::match {

class ICurrentRoom;

struct GameActionLog : LogObject {
  void Fields(Archive& field) override;

  int MatchOrderID = 0;
  Ref<rules::Game> Game;
  Optional<rules::GameAction> GameAction;
};

struct SendGameActionLog : GameActionLog {};
struct ReceiveGameActionLog : GameActionLog {};

/// Tells the logging framework which match and player its lines belong to. In an online match it
/// also logs each change of the game, when the rules apply it and when the table has shown it.
class GameRemoteLogger : public Component {
 public:
  Handle<rules::Game> game;
  Handle<ICurrentRoom> room;
  /// The id of the user in a seat of this screen; empty when there is none.
  Func<std::string(int seat)> userIdOfSeat;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  /// For the cards manager's `GameStateChangeConsume`.
  void CardsManager_GameStateChangeConsume(const rules::GameStateChangedEventArgs& args);
  void LogGameStateChange(const rules::IGameStateChange& change, std::string_view tag) const;

 private:
  bool IsOnline() const;
  void Game_GameStateChange(rules::IGame& sender, const rules::GameStateChangedEventArgs& args);
  std::string SeatName(int seat) const;
};

}  // namespace tresk::match
