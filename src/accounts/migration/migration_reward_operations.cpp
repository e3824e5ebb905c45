#include "accounts/migration/migration_reward_operations.h"

#include "cloud/operations.h"

namespace tresk::accounts {

Promise<cloud::RewardRedeemResponse<Json>> MigrationGSRewardRedeem() {
  return cloud::RedeemRewardNew<cloud::NoData, Json>("MigrationReward", cloud::NoData{});
}

}  // namespace tresk::accounts
