#pragma once

#include <string>

#include "data/config/config_object.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk::monetization {

struct PlatformAdUnits {
  void Fields(Archive& field);
  std::string home;
  std::string game;
};

/// One banner of the waterfall. Only how many there are decides anything: none, and no banner
/// shows.
struct BannerData : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"banner"};
  static constexpr std::string_view TYPE_CLASSIC = "Classic";
  static constexpr std::string_view TYPE_NATIVE_ADMOB = "NativeAdMob";
  static constexpr std::string_view TYPE_NATIVE_FB = "NativeFB";
  void Fields(Archive& field) override;

  /// The unit of the running platform for the table or for the other screens; none elsewhere.
  Optional<std::string> GetAdUnitId(bool game) const;

  int priority = 0;
  int refresh = 30;
  std::string type = std::string(TYPE_CLASSIC);
  Optional<PlatformAdUnits> androidAdUnitId;
  Optional<PlatformAdUnits> iosAdUnitId;
};

struct BannerOffsetModel {
  void Fields(Archive& field);
  std::string name;
  int offset = 0;
};

/// The banner's offset on the device models that need one; the containers read `models_V2`.
struct BannerOffsetFixData : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"bannerOffsetFix"};
  void Fields(Archive& field) override;

  List<BannerOffsetModel> models;
  List<BannerOffsetModel> models_V2;
};

/// Every cached banner configuration, in the order of their names.
List<Ref<BannerData>> SyncAllBannerConfigs();
/// Ordered by `priority`, highest first; ties keep their order.
List<Ref<BannerData>> BannerWaterfall(List<Ref<BannerData>> banners);
/// The object named "default".
Ref<BannerOffsetFixData> SyncBannerOffsetFixConfig();
/// Hands `models_V2` to the layout containers, when the configuration has it.
void ApplyBannerOffsetFix();

}  // namespace tresk::monetization
