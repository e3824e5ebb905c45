#include "social/profile/profile_operations.h"

#include "cloud/operations.h"

namespace tresk::social {

Promise<GlobalChampionsLeaderboardPosition> GetGlobalChampionsLeaderboardPosition() {
  return cloud::Call<GlobalChampionsLeaderboardPosition>(
      "Leaderboard_GetGlobalChampionsLeaderboardPosition");
}

}  // namespace tresk::social
