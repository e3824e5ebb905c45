/*
 * Maps the banner configuration to its fields and reads it from the remote configuration. Without
 * a remote configuration the readers return an empty list or null, so callers need no check of
 * their own before asking. ApplyBannerOffsetFix goes one step further and passes the offsets on to
 * the layout containers.
 */
#include "monetization/banner/banner_data.h"

#include <algorithm>

#include "data/config/korvex_config.h"
#include "data/config/tresk_config.h"
#include "platform/base/archive.h"
#include "platform/engine/services/device.h"
#include "ui/screen/container_manager.h"

namespace tresk::monetization {

void PlatformAdUnits::Fields(Archive& field) {
  field("home", home);
  field("game", game);
}

void BannerData::Fields(Archive& field) {
  field("priority", priority);
  field("refresh", refresh);
  field("type", type);
  field("androidAdUnitId", androidAdUnitId);
  field("iosAdUnitId", iosAdUnitId);
}

// The pointer stays null on platforms other than these two, and the optional it points to may be
// empty; both cases give no unit.
Optional<std::string> BannerData::GetAdUnitId(bool game) const {
  const Optional<PlatformAdUnits>* units = nullptr;
  if (Device::kPlatform == "Android") units = &androidAdUnitId;
  if (Device::kPlatform == "IPhonePlayer") units = &iosAdUnitId;
  if (!units || !*units) return {};
  return game ? (*units)->game : (*units)->home;
}

void BannerOffsetModel::Fields(Archive& field) {
  field("name", name);
  field("offset", offset);
}

void BannerOffsetFixData::Fields(Archive& field) {
  field("models", models);
  field("models_V2", models_V2);
}

List<Ref<BannerData>> SyncAllBannerConfigs() {
  const auto config = data::RemoteConfig();
  return config ? config->SyncAll<BannerData>() : List<Ref<BannerData>>();
}

List<Ref<BannerData>> BannerWaterfall(List<Ref<BannerData>> banners) {
  std::ranges::stable_sort(banners, [](const Ref<BannerData>& a, const Ref<BannerData>& b) {
    // Priorities 1, 5, 5 come out as 5, 5, 1, with the two fives in their incoming order.
    return a->priority > b->priority;
  });
  return banners;
}

Ref<BannerOffsetFixData> SyncBannerOffsetFixConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->Sync<BannerOffsetFixData>() : nullptr;
}

void ApplyBannerOffsetFix() {
  const auto fix = SyncBannerOffsetFixConfig();
  // Without the configuration the containers keep the offsets they have.
  if (!fix) return;
  List<ui::Named<int>> models;
  for (const auto& model : fix->models_V2) models.Add({model.name, model.offset});
  ui::NewContainerManager::SetBannerOffset(models);
}

}  // namespace tresk::monetization
