/*
 * Names the fields of the referral rewards and of the emoji restore, one Fields method for each
 * record. An archive walks down through nested records, so a restore's answer reaches its elements
 * through result and then restoredData.
 */
#include "support/help_desk/social_records.h"

#include "data/prizes/extended_prize.h"

namespace tresk::support {

void ReferralRewardsData::Referree::Fields(Archive& field) { field("rewards", rewards); }

void ReferralRewardsData::Referrer::Fields(Archive& field) {
  field("rewards", rewards);
  field("maxReferrals", maxReferrals);
}

void ReferralRewardsData::Fields(Archive& field) {
  field("referree", referree);
  field("referrer", referrer);
}

void EmojiRestoreElement::Fields(Archive& field) {
  field("restoredId", restoredId);
  field("rewardData", rewardData);
}

// Reads the raw json anew on each call and keeps no copy.
List<Ref<data::IExtendedPrize>> EmojiRestoreElement::Prizes() const {
  return data::ReadPrizes(rewardData);
}

void EmojiRestoreData::Fields(Archive& field) {
  field("restored", restored);
  field("restoredRedeemed", restoredRedeemed);
  field("restoredTime", restoredTime);
  field("restoredRedeemedTime", restoredRedeemedTime);
  field("restoredRedeemedToken", restoredRedeemedToken);
  field("restoredData", restoredData);
}

void EmojiRestore_Response::Fields(Archive& field) {
  // Without this call the base response's own fields would be left out.
  ServerCallResponse::Fields(field);
  field("result", result);
}

}  // namespace tresk::support
