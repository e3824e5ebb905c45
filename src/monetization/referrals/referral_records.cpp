/*
 * Names the fields of the referral calls, their answers and the redemption data for the archive.
 * Requests list the base call's fields before their own. The quoted names are the stored keys and
 * must stay even if a member is renamed.
 */
#include "monetization/referrals/referral_records.h"

namespace tresk::monetization {

void Referral_Accept::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("referrerId", referrerId);
}

void Referral_AcceptResponse::Fields(Archive& field) {
  field("ReferralAccepted", ReferralAccepted);
}

void Referral_QueryResponse::Fields(Archive& field) {
  field("NeedsRewarding", NeedsRewarding);
  field("Referrees", Referrees);
}

void Referral_RewardResponse::Fields(Archive& field) { field("UserDelta", UserDelta); }

void Referral_Reward::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("referrees", referrees);
}

void RedeemReferralData::Fields(Archive& field) { field("referrees", referrees); }

}  // namespace tresk::monetization
