#pragma once

#include <cstdint>

#include "foundation/async/promise.h"
#include "platform/base/archive.h"

namespace tresk::social {

/// The player's place among all players by online wins.
struct GlobalChampionsLeaderboardPosition {
  void Fields(Archive& field) {
    field("rank", rank);
    field("score", score);
  }

  int rank = 0;
  int64_t score = 0;
};

Promise<GlobalChampionsLeaderboardPosition> GetGlobalChampionsLeaderboardPosition();

}  // namespace tresk::social
