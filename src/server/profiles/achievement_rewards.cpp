/*
 * Registers the handler that redeems "AchievementRedeem" rewards: it checks the achievement's
 * name, then whether it was paid before, and only then changes the player.
 */
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/profiles/profile_parts.h"
#include "server/rewards/rewards.h"

namespace tresk::server {
namespace {

constexpr int64_t kAchievementTokens = 20;

/// The statistic that each link achievement completes.
std::string_view StatisticOf(std::string_view achievement) {
  if (achievement == "commentInStore") return "CommentInStore";
  if (achievement == "followFacebook") return "FollowFacebook";
  return {};
}

/// Pays once for each achievement, and completes its statistic.
Redemption RedeemAchievement(Call& call, const Json& data) {
  const std::string achievement = data.StringOr("");
  const auto statistic = StatisticOf(achievement);
  // An unknown name is refused before the player is touched, so no reward key is ever made from
  // arbitrary request text.
  if (statistic.empty()) throw BadRequest("No such achievement");
  Player player(call);
  // Each achievement has its own key, such as "AchievementRedeem.followFacebook", whose count
  // marks it as paid.
  const std::string reward = "AchievementRedeem." + achievement;
  if (player.Reward(reward) > 0) return {};
  player.AddReward(reward);
  player.Add("tokens", kAchievementTokens);
  player.SetStatistic(statistic, 1);
  return {.redeemed = true};
}

}  // namespace

void InstallAchievementRewards(ServerBuilder& server) {
  server.Use<RewardKinds>().handlers.Add("AchievementRedeem", RedeemAchievement);
}

}  // namespace tresk::server
