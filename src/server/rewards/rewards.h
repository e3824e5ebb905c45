#pragma once

#include <functional>
#include <string>

#include "platform/base/json.h"
#include "platform/base/ordered_map.h"

namespace tresk::server {

class Call;
class ServerBuilder;

struct Redemption {
  bool redeemed = false;
  Json data;
};

/// `server.Use<RewardKinds>().handlers.Add("LeagueReward", RedeemLeagueReward)`. A handler gets the
/// request's data, pays through `Player`, and sees to it itself that it pays only once.
struct RewardKinds {
  OrderedMap<std::string, std::function<Redemption(Call&, const Json& data)>> handlers;
  /// The rewards whose key is an id that the server gave one player, by the prefix that it
  /// starts with: `families.Add("MedievalWarBroadcast.", RedeemBroadcast)`. The handler gets the
  /// whole key, and pays only a key that it gave the caller. No such key is ever a mark.
  OrderedMap<std::string,
             std::function<Redemption(Call&, const std::string& key, const Json& data)>>
      families;
};

/// "RedeemReward". A key without a handler is a mark, such as "Presented_Table_1", that each player
/// can get once and that pays nothing; but the key of a reward that pays, such as "LeagueReward",
/// is refused as unknown while no feature registers it.
void InstallRewards(ServerBuilder& server);

}  // namespace tresk::server
