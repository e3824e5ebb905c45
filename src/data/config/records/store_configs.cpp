/*
 * Maps the settings of the store, the daily chest and the videos to their configuration keys.
 */
#include "data/config/records/store_configs.h"

namespace tresk::data {

// Supplies the keys inside the store's "restorePurchase" object.
void KorvexStoreConfig_Restore::Fields(Archive& field) {
  field("show", show);
  field("offersIntervalPopup", offersIntervalPopup);
}

void KorvexStoreConfig::Fields(Archive& field) {
  field("purchaseDisableAds", purchaseDisableAds);
  field("restorePurchase", restorePurchase);
}

void KorvexDailyChestConfig::Fields(Archive& field) {
  field("cooldown", cooldown);
  field("cooldownSpeedUp", cooldownSpeedUp);
}

void KorvexRewardedVideosConfig::Fields(Archive& field) {
  field("maxVideos", maxVideos);
  field("delayMinutes", delayMinutes);
  field("retriesBeforeReward", retriesBeforeReward);
  field("adNotFoundTimeout", adNotFoundTimeout);
  field("retriesBeforeRewardActive", retriesBeforeRewardActive);
  field("waitForRewardTimeout", waitForRewardTimeout);
  field("adUnitsAndroid", adUnitsAndroid);
  field("adUnitsiOS", adUnitsiOS);
}

// Also serves KorvexMatchVideoMultiplierConfig, whose override forwards here, so a key added to
// this list reaches both types.
void MatchVideoMultiplierData::Fields(Archive& field) {
  field("frequency", frequency);
  field("adUnitsAndroid", adUnitsAndroid);
  field("adUnitsiOS", adUnitsiOS);
}

}  // namespace tresk::data
