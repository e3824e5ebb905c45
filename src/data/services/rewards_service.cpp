/*
 * Replaces the reward counts with those of each push.
 */
#include "data/services/rewards_service.h"

#include "platform/base/archive.h"

namespace tresk::data {

void RewardsServiceNotificationData::Fields(Archive& field) { field("rewards", rewards); }

void TreskKorvexRewardsService::Apply(const Json& content) {
  const auto received = FromJsonValue<RewardsServiceNotificationData>(content);
  // Cleared after parsing, so unreadable content keeps the old counts; a repeated id keeps its
  // last amount.
  Rewards.Clear();
  for (const auto& reward : received.rewards) Rewards.Set(reward.id, reward.amount);
}

}  // namespace tresk::data
