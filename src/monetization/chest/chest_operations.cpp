/*
 * Wraps the two server calls of the daily chest as promises.
 */
#include "monetization/chest/chest_operations.h"

#include "cloud/operations.h"
#include "cloud/records/reward_records.h"

namespace tresk::monetization {

Promise<cloud::ConsumeChestResult> ConsumeChest(ChestType type) {
  cloud::ConsumeChest request;
  // The enumerator's name goes over the wire, so renaming one in ChestType changes what the server
  // receives.
  request.type = std::string(EnumName(type));
  return cloud::DeltaCall<cloud::ConsumeChestResult>("DailyChest_ConsumeChest", request);
}

Promise<> ChangeChestHours() {
  return Promise<>(cloud::DeltaCall<cloud::KorvexDeltaServerResponse>("DailyChest_ReduceCoolDown"));
}

}  // namespace tresk::monetization
