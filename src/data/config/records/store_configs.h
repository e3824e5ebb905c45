/*
 * Holds the settings of the store, the daily chest and the rewarded videos, with the values they
 * have before a configuration is read. The video multiplier's data is a plain structure, so that
 * it can be used both through BaseConfig and as a base of a configuration object.
 */
#pragma once

#include <string>

#include "data/config/config_object.h"
#include "foundation/values/base_config.h"

// The store, the free chest and the rewarded videos.
namespace tresk::data {

struct KorvexStoreConfig_Restore {
  void Fields(Archive& field);

  bool show = false;
  // Kept as text with its unit, unlike the numeric delays and timeouts below.
  std::string offersIntervalPopup = "1h";
};

struct KorvexStoreConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"store"};
  void Fields(Archive& field) override;

  int purchaseDisableAds = 10;
  KorvexStoreConfig_Restore restorePurchase;
};

struct KorvexDailyChestConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"dailyChest"};
  void Fields(Archive& field) override;

  float cooldown = 0;
  float cooldownSpeedUp = 0;
};

struct KorvexRewardedVideosConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"rewardedVideos"};
  void Fields(Archive& field) override;

  int maxVideos = 3;
  int delayMinutes = 10;
  int retriesBeforeReward = 3;
  float adNotFoundTimeout = 10;
  bool retriesBeforeRewardActive = true;
  float waitForRewardTimeout = 60;
  // Both platforms start with one ad unit here, whereas the multiplier's lists start empty.
  List<std::string> adUnitsAndroid = {"tresk-rewarded-android"};
  List<std::string> adUnitsiOS = {"tresk-rewarded-ios"};
};

/// How often a video is offered that multiplies the winnings of a match.
struct MatchVideoMultiplierData {
  void Fields(Archive& field);

  int frequency = 0;
  List<std::string> adUnitsAndroid;
  List<std::string> adUnitsiOS;
};

using MatchVideoMultiplierConfig = BaseConfig<MatchVideoMultiplierData>;

// Joins the configuration interface to the plain data, inheriting the members instead of repeating
// them.
struct KorvexMatchVideoMultiplierConfig : ConfigObject, MatchVideoMultiplierData {
  static constexpr ConfigTypeAttribute kConfigType{"matchVideoMultiplier"};
  // The qualified name is needed: a bare Fields call would find this override again and recurse
  // without end.
  void Fields(Archive& field) override { MatchVideoMultiplierData::Fields(field); }
};

}  // namespace tresk::data
