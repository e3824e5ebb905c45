#pragma once

#include <string>

#include "data/config/config_object.h"
#include "foundation/values/base_config.h"
#include "platform/base/enum_names.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk::monetization {

struct InterstitialPriorities {
  void Fields(Archive& field);
  int AdMobHigh = 0;
  int AdMobMedium = 0;
  int AdMobLow = 0;
};

struct AdUnitsPerPlatform {
  void Fields(Archive& field);
  std::string android;
  std::string iOS;
};

struct InterstitialAdUnits {
  void Fields(Archive& field);
  AdUnitsPerPlatform high;
  AdUnitsPerPlatform medium;
  AdUnitsPerPlatform low;
};

/// The spacing of full-screen ads.
struct SerializableInterstitialConfigs : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"interstitial"};
  void Fields(Archive& field) override;

  InterstitialPriorities priorities;
  int secondsBetweenInterstitial = 180;
  int secondsBetweenInterstitialLeftMatch = 120;
  int hourBetweenMatches = 1;
  int hourBetweenOpenApps = 4;
  int gamesWithoutInterstitial = 3;
  List<std::string> openApp;
  List<std::string> leftMatch;
  List<std::string> continueMatch;
  /// A rematch shows an ad only where its list is present.
  Optional<List<std::string>> reMatchSingle;
  Optional<List<std::string>> reMatchMulti;
  List<std::string> startMatch;
  InterstitialAdUnits adUnits;
};

/// A typed holder of the configuration, in the format of the configuration files.
using InterstitialConfigs = BaseConfig<SerializableInterstitialConfigs>;

/// Part of the same format. The shown event is raised without arguments, so neither is filled.
enum class InterstitialType { AdMobHigh = 0, AdMobMedium = 1, AdMobLow = 2 };
TRESK_ENUM_NAMES(InterstitialType, AdMobHigh, AdMobMedium, AdMobLow);

struct InterstitialShownEventArgs {
  InterstitialType source = InterstitialType::AdMobHigh;
  std::string adUnit;
};

/// The shipped configuration, or its defaults when the cache lacks it.
Ref<SerializableInterstitialConfigs> SyncInterstitialConfig();

}  // namespace tresk::monetization
