#include "analytics/contexts/game_context.h"

#include "analytics/suppliers.h"
#include "data/tables/table_config.h"
#include "rules/game.h"

namespace tresk::analytics {
namespace {

constexpr const char* kUnknown = "-";

// Without a room or facts, only the match id is set explicitly, to "-"; the multiplier and local
// team are then the defaults of Room itself.
IMatchFacts::Room RoomOf(const Handle<match::ICurrentRoom>& room) {
  const auto facts = Supplied<IMatchFacts>();
  return room && facts ? facts->RoomOf(*room) : IMatchFacts::Room{.matchId = kUnknown};
}

}  // namespace

Ref<data::TableConfig> Analytics_GameContext::CurrentTableConfig() const {
  const auto facts = Supplied<IMatchFacts>();
  if (!facts) return nullptr;
  // A join without a table falls through to the room, so a null here doesn't end the search.
  if (jrc) {
    if (auto table = facts->JoinedTable(*jrc)) return table;
  }
  return currentRoom ? facts->RoomOf(*currentRoom).table : nullptr;
}

std::string Analytics_GameContext::match_id() const { return RoomOf(currentRoom).matchId; }

int Analytics_GameContext::match_multiplier() const { return RoomOf(currentRoom).multiplier; }

int Analytics_GameContext::players() const {
  const auto table = CurrentTableConfig();
  return table ? table->maxPlayers : 1;
}

int Analytics_GameContext::humans() const {
  const auto facts = Supplied<IMatchFacts>();
  const auto humans =
      SessionProvider && facts ? facts->ConnectedHumans(*SessionProvider) : Optional<int>();
  return humans.ValueOr(1);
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

// The three places are fixed and an absent rule leaves "_": with AceTakesAll and GoldKing set but
// not Napola, the result is "Ace;_;Rebello".
std::string Analytics_GameContext::rules() const {
  const auto mode = game ? game->GameState.GameMode : tresk::rules::GameMode();
  return Format("{0};{1};{2}", mode.AceTakesAll ? "Ace" : "_", mode.Napola ? "Napola" : "_",
                mode.GoldKing ? "Rebello" : "_");
}

int Analytics_GameContext::target_score() const {
  const auto table = CurrentTableConfig();
  return table ? table->pointsToWin : 0;
}

int Analytics_GameContext::LocalTeam() const { return RoomOf(currentRoom).localTeam; }

// The room is required along with the game because the team index that our_score and their_score
// pass is derived from it. The two teams are 0 and 1, so the other side is 1 minus the local one.
int Analytics_GameContext::ScoreOf(int team) const {
  return game && currentRoom ? game->MatchState->TotalScoreSums().at(team) : 0;
}

}  // namespace tresk::analytics
