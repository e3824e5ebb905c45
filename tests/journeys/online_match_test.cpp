#include "support/journey/online_table.h"

namespace tresk {
namespace {

class OnlineMatch : public OnlineTable {};

TEST_F(OnlineMatch, TwoWhoTapOneTablePlayEachOtherAndTakeARematch) {
  StartAt("Table_1");
  SitDown();
  PlayItOut();
  Rematch();
  PlayItOut();
  LeaveAndCountCoins();
}

TEST_F(OnlineMatch, TheListingWayMeetsThemToo) {
  online.server.WriteConfig("matches.json", R"({"type": "matches", "tags": ["startup"],
      "content": {"multiToOfflineRoomEnabled": true, "matchmakingListingVersion": true}})");
  StartAt("Table_1");
  SitDown();
  PlayItOut();
  LeaveAndCountCoins();
}

TEST_F(OnlineMatch, FourSeatsTakeTwoPeopleAndTwoBots) {
  StartAt("TableS_1", R"({"points": 1, "players": 4, "treskone": true})");
  SitDown();
  PlayItOut();
  LeaveAndCountCoins();
}

}  // namespace
}  // namespace tresk
