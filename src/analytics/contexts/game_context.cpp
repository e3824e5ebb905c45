#include "analytics/contexts/game_context.h"

#include "data/tables/table_config.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/rooms/i_current_room.h"
#include "rules/game.h"

namespace tresk::analytics {
namespace {

constexpr const char* kUnknown = "-";

}  // namespace

Ref<data::TableConfig> Analytics_GameContext::CurrentTableConfig() const {
  if (jrc) {
    if (const auto join = jrc->CurrentJoinOperation()) return join->JoinArgs.table;
    if (const auto join = jrc->LastJoinOperation()) return join->JoinArgs.table;
  }
  return currentRoom ? currentRoom->Table() : nullptr;
}

std::string Analytics_GameContext::match_id() const {
  return currentRoom ? currentRoom->MatchId() : kUnknown;
}

int Analytics_GameContext::match_multiplier() const {
  return currentRoom ? currentRoom->MatchMultiplier() : 0;
}

int Analytics_GameContext::players() const {
  const auto table = CurrentTableConfig();
  return table ? table->maxPlayers : 1;
}

int Analytics_GameContext::humans() const {
  const auto session = SessionProvider ? SessionProvider->GameSession() : nullptr;
  return session ? session->ConnectedPlayersHandler()->ConnectedHumans() : 1;
}

std::string Analytics_GameContext::play_mode() const {
  const auto table = CurrentTableConfig();
  return table ? EnumName(table->playMode) : kUnknown;
}

std::string Analytics_GameContext::table_id() const {
  if (!_tableId.empty()) return _tableId;
  const auto table = CurrentTableConfig();
  return table ? table->id : kUnknown;
}

std::string Analytics_GameContext::rules() const {
  const auto mode = game ? game->GameState.GameMode : tresk::rules::GameMode();
  return Format("{0};{1};{2}", mode.AceTakesAll ? "Ace" : "_", mode.Napola ? "Napola" : "_",
                mode.GoldKing ? "Rebello" : "_");
}

int Analytics_GameContext::target_score() const {
  const auto table = CurrentTableConfig();
  return table ? table->pointsToWin : 0;
}

int Analytics_GameContext::LocalTeam() const {
  return currentRoom ? currentRoom->GetExternalPlayerIndex(0) % 2 : 0;
}

int Analytics_GameContext::ScoreOf(int team) const {
  return game && currentRoom ? game->MatchState->TotalScoreSums().at(team) : 0;
}

}  // namespace tresk::analytics
