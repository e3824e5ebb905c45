#pragma once

#include "cloud/records/reward_records.h"
#include "foundation/async/promise.h"
#include "platform/base/json.h"

namespace tresk::accounts {

/// Redeems the welcome chest of a migrated account, with an empty data record; the answer's data
/// holds the "prizes" paid.
Promise<cloud::RewardRedeemResponse<Json>> MigrationGSRewardRedeem();

}  // namespace tresk::accounts
