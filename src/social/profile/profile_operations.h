#pragma once

#include <cstdint>

#include "foundation/async/promise.h"
#include "platform/base/archive.h"

namespace tresk::social {

/// The player's place among all players by the division points made for their clubs.
struct GlobalChampionsLeaderboardPosition {
  void Fields(Archive& field) {
    field("rank", rank);
    field("score", score);
  }

  int rank = 0;
  int64_t score = 0;
};

Promise<GlobalChampionsLeaderboardPosition> GetGlobalChampionsLeaderboardPosition();

/// Whether the global champions show the player's friends alone, as the player left the switch.
bool GlobalChampionsFriendsOnly();
void SetGlobalChampionsFriendsOnly(bool friendsOnly);

}  // namespace tresk::social
