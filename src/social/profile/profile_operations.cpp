#include "social/profile/profile_operations.h"

#include "cloud/operations.h"
#include "foundation/preferences/selectable_prefs.h"

namespace tresk::social {
namespace {

// The braces are part of the key: nothing is put into them.
constexpr char kFriendsOnlyKey[] = "ToggleLeaderboardFriends_{0}";

}  // namespace

Promise<GlobalChampionsLeaderboardPosition> GetGlobalChampionsLeaderboardPosition() {
  return cloud::Call<GlobalChampionsLeaderboardPosition>(
      "Leaderboard_GetGlobalChampionsLeaderboardPosition");
}

bool GlobalChampionsFriendsOnly() { return SelectablePrefs::GetInt(kFriendsOnlyKey, 0) > 0; }

void SetGlobalChampionsFriendsOnly(bool friendsOnly) {
  SelectablePrefs::SetInt(kFriendsOnlyKey, friendsOnly ? 1 : 0);
}

}  // namespace tresk::social
