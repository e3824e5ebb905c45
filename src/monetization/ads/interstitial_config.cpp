/*
 * Maps the interstitial settings to their serialized names and fetches them from the remote
 * config, with the struct's own defaults as a fallback.
 */
#include "monetization/ads/interstitial_config.h"

#include "data/config/tresk_config.h"
#include "platform/base/archive.h"

namespace tresk::monetization {

void InterstitialPriorities::Fields(Archive& field) {
  field("AdMobHigh", AdMobHigh);
  field("AdMobMedium", AdMobMedium);
  field("AdMobLow", AdMobLow);
}

void AdUnitsPerPlatform::Fields(Archive& field) {
  // The quoted names are the keys of the serialized data, capitals included; changing one cuts its
  // member off from existing configs, while renaming the member alone does not.
  field("android", android);
  field("iOS", iOS);
}

void InterstitialAdUnits::Fields(Archive& field) {
  field("high", high);
  field("medium", medium);
  field("low", low);
}

void SerializableInterstitialConfigs::Fields(Archive& field) {
  field("priorities", priorities);
  field("secondsBetweenInterstitial", secondsBetweenInterstitial);
  field("secondsBetweenInterstitialLeftMatch", secondsBetweenInterstitialLeftMatch);
  field("hourBetweenMatches", hourBetweenMatches);
  field("hourBetweenOpenApps", hourBetweenOpenApps);
  field("gamesWithoutInterstitial", gamesWithoutInterstitial);
  field("openApp", openApp);
  field("leftMatch", leftMatch);
  field("continueMatch", continueMatch);
  field("reMatchSingle", reMatchSingle);
  field("reMatchMulti", reMatchMulti);
  field("startMatch", startMatch);
  field("adUnits", adUnits);
}

Ref<SerializableInterstitialConfigs> SyncInterstitialConfig() {
  const auto config = data::RemoteConfig();
  auto found = config ? config->Sync<SerializableInterstitialConfigs>() : nullptr;
  // Never null, so HasPlayedEnough can read a field straight away. The fallback is built anew on
  // each call, and changes made to it are not kept.
  return found ? found : MakeRef<SerializableInterstitialConfigs>();
}

}  // namespace tresk::monetization
