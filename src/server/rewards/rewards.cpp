#include "server/rewards/rewards.h"

#include "server/core/server_builder.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxKeyLength = 128;

Redemption Mark(Player& player, const std::string& reward) {
  if (player.Reward(reward) > 0) return {};
  player.AddReward(reward);
  return {.redeemed = true};
}

Json RedeemReward(Call& call, const Json& request) {
  const std::string reward = request["reward"].StringOr("");
  if (reward.empty() || reward.size() > kMaxKeyLength) throw BadRequest("reward is not valid");

  Player player(call);
  const auto* handler = call.Use<RewardKinds>().handlers.Find(reward);
  const Redemption result = handler ? (*handler)(call, request["data"]) : Mark(player, reward);
  return Json::Object({{"userTransaction", player.Transaction()},
                       {"Redeemed", result.redeemed},
                       {"Data", result.data}});
}

}  // namespace

void InstallRewards(ServerBuilder& server) { server.Rpc("RedeemReward", RedeemReward); }

}  // namespace tresk::server
