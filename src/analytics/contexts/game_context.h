#pragma once

#include <cstdint>
#include <string>

#include "platform/base/ref.h"

namespace tresk::data {
class TableConfig;
}
namespace tresk::match {
class GameSessionProvider;
class ICurrentRoom;
class JoinRoomController;
}  // namespace tresk::match
namespace tresk::rules {
class Game;
}

namespace tresk::analytics {

/// The facts of the present match, for one event. Any of its sources may be absent.
struct Analytics_GameContext {
  /// That of the running join, else of the last one, else of the room.
  Ref<data::TableConfig> CurrentTableConfig() const;

  std::string match_id() const;
  int match_multiplier() const;
  int players() const;
  int humans() const;
  int64_t jackpot() const { return 0; }
  std::string play_mode() const;
  std::string table_id() const;
  std::string rules() const;
  int target_score() const;
  int our_score() const { return ScoreOf(LocalTeam()); }
  int their_score() const { return ScoreOf(1 - LocalTeam()); }
  int teamIndex() const { return isMatchmaking ? -1 : LocalTeam(); }

  int LocalTeam() const;
  int ScoreOf(int team) const;

  Handle<match::JoinRoomController> jrc;
  Handle<rules::Game> game;
  Handle<match::ICurrentRoom> currentRoom;
  Handle<match::GameSessionProvider> SessionProvider;
  bool isMatchmaking = false;
  /// Takes the place of the table's own id.
  std::string _tableId = {};
};

}  // namespace tresk::analytics
