/*
 * Reads the joins, the room and the session anew at each call and keeps no state, answering with
 * null or an empty optional where there is no join or session.
 */
#include "match/join/match_facts.h"

#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/rooms/i_current_room.h"

namespace tresk::match {

// The running join wins over the last one, so a search under way gives its own table and not that
// of the previous match.
Ref<data::TableConfig> MatchFacts::JoinedTable(const JoinRoomController& joins) const {
  if (const auto join = joins.CurrentJoinOperation()) return join->JoinArgs.table;
  if (const auto join = joins.LastJoinOperation()) return join->JoinArgs.table;
  return nullptr;
}

Optional<MatchFacts::Join> MatchFacts::LastJoin(const JoinRoomController& joins) const {
  const auto join = joins.LastJoinOperation();
  if (!join) return {};
  return Join{.matchId = join->MatchId, .seed = join->MatchSeed};
}

MatchFacts::Room MatchFacts::RoomOf(const ICurrentRoom& room) const {
  // `localTeam` is the index's parity: 0 or 2 gives team 0, 1 or 3 gives team 1.
  return {.matchId = room.MatchId(),
          .multiplier = room.MatchMultiplier(),
          .table = room.Table(),
          .localTeam = room.GetExternalPlayerIndex(0) % 2};
}

Optional<int> MatchFacts::ConnectedHumans(GameSessionProvider& sessions) const {
  const auto session = sessions.GameSession();
  if (!session) return {};
  return session->ConnectedPlayersHandler()->ConnectedHumans();
}

}  // namespace tresk::match
