/*
 * Works out each division's present state and loads the catalogue of the divisions' pictures. The
 * state comes from the scheduled event that a division may name, read against the app's clock. The
 * catalogue goes through Load, which waits for the asset bundles, parses the JSON of the
 * configured bundle through the Fields methods, turns bare picture names into full ones and
 * attaches the bundle. The lookups then answer from the parsed lists, with defaults for a division
 * that has no entry.
 */
#include "competitions/divisions/division_data.h"

#include "data/config/tresk_config.h"
#include "data/services/i_asset_bundle_manager.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/base/text.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {
namespace {

// With the bundle divisions, crest_1 becomes divisions/crest_1. A name with a slash counts as full
// and stays, and an empty one stays empty, so that it can still be told that there is no picture.
void QualifyName(std::string& name, const std::string& bundle) {
  if (!name.empty() && name.find('/') == std::string::npos) name = bundle + "/" + name;
}

/// "https://cdn/bundles/divisions.bundle" and "divisions" both name "divisions".
std::string BundleName(const std::string& address) {
  // Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole address is
  // kept; without a dot the next substr likewise runs to the end.
  std::string name = address.substr(address.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

Task<Ref<DivisionGraphics>> Load(CancellationToken cancel) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!bundles) throw InvalidOperationError("No asset bundles");
  if (!bundles->IsReady()) {
    co_await ServiceLocator::PromiseTimer()->WaitUntil(
        kNoOwner, [bundles](const auto&) { return !bundles || bundles->IsReady(); });
    // The wait is not given the token, so a cancellation during it takes effect only here. The
    // same goes for the bundle's load below.
    cancel.ThrowIfCancellationRequested();
  }
  const auto config = data::RemoteConfig()->SyncDivisionGenericConfig();
  if (!config || config->BundleURL().empty()) {
    throw InvalidOperationError("The divisions name no bundle");
  }
  const std::string bundle = BundleName(config->BundleURL());
  const std::string text = co_await bundles->Load(config->BundleURL(), bundle + ".json");
  cancel.ThrowIfCancellationRequested();
  auto graphics = MakeRef<DivisionGraphics>(FromJson<DivisionGraphics>(text));
  graphics->Qualify(bundle);
  // IsStale watches this handle to tell when the names lose their pictures.
  graphics->bundle = AssetBundle::Find(bundle);
  co_return graphics;
}

Task<Ref<DivisionGraphics>> LoadLogged(CancellationToken cancel) {
  const auto loaded = co_await Settled(Promise<Ref<DivisionGraphics>>(Load(cancel)));
  if (!loaded) {
    if (!loaded.Error().Is<TaskCancelledError>())
      ServiceLocator::Log()->LogException(loaded.Error());
    loaded.Error().Throw();
  }
  co_return loaded.Value();
}

}  // namespace

DivisionData::State DivisionData::GetDivisionState(const clubs::DivisionConfig& config) {
  const std::string type = Trim(config.AdditionalScheduledEventId());
  // A division without an event, or with a blank id, is open at all times.
  if (type.empty()) return State::Active;
  const auto events = ServiceLocator::UnifiedSpecialEventsController();
  if (!events) return State::Inactive;
  const auto evt = events->GetEvent(type, true);
  // One reading of the clock serves both tests, so the state cannot mix two moments. An event that
  // is visible but not active gives Visible.
  const DateTime now = ui::AppClock()->UtcNow();
  if (!evt || !evt->IsVisible(now, true)) return State::Inactive;
  return evt->IsActive(now, true) ? State::Active : State::Visible;
}

const List<Ref<DivisionData>>& DivisionsDataProvider::GetDivisionsData() {
  // An empty list is built again at the next call, so one asked for before the configuration
  // arrived is filled later. Once filled, it no longer follows the configuration, though each
  // division's state is still worked out at each read.
  if (divisions_.IsEmpty()) {
    if (const auto config = data::RemoteConfig()->SyncDivisionGenericConfig()) {
      for (const auto& division : config->Divisions()) {
        divisions_.Add(MakeRef<DivisionData>(division));
      }
    }
  }
  return divisions_;
}

Ref<DivisionData> DivisionsDataProvider::GetDivisionData(const std::string& divisionBundleId) {
  for (const auto& data : GetDivisionsData()) {
    if (data->Config.ID() == divisionBundleId) return data;
  }
  return {};
}

List<Ref<DivisionData>> DivisionsDataProvider::GetVisibleOrActiveDivisionsData() {
  return GetDivisionsData().Where([](const Ref<DivisionData>& data) {
    return data->CurrentState() != DivisionData::State::Inactive;
  });
}

void DivisionBundleData::Fields(Archive& field) {
  field("name", name);
  field("frameV2", frameV2);
  field("crest", crest);
  field("teamLeaderboardChest", teamLeaderboardChest);
  field("roundLeaderboardChest", roundLeaderboardChest);
  field("teamChestPreview", teamChestPreview);
  field("booster", booster);
  field("teamChest", teamChest);
  field("customPrefabCrest", customPrefabCrest);
  field("customPrefabCrestOnly", customPrefabCrestOnly);
}

void DivisionGraphics::Fields(Archive& field) {
  field("divisions", divisions);
  field("defaultFrameV2", defaultFrameV2);
  field("divisionScrollElementPrefab", divisionScrollElementPrefab);
  field("divisionScrollElementOnlyCrestPrefab", divisionScrollElementOnlyCrestPrefab);
  field("divisionPrizeChest", divisionPrizeChest);
  field("championshipPrisonPreview", championshipPrisonPreview);
  field("defaultVanity", defaultVanity);
  field("vanities", vanities);
}

// The crest cell names are left as they are: they name the screens' templates, not pictures in the
// bundle.
void DivisionGraphics::Qualify(const std::string& bundle) {
  for (auto& division : divisions) {
    for (std::string* name : {&division.frameV2, &division.crest, &division.teamLeaderboardChest,
                              &division.roundLeaderboardChest, &division.teamChestPreview,
                              &division.booster, &division.teamChest}) {
      QualifyName(*name, bundle);
    }
  }
  for (std::string* name :
       {&defaultFrameV2, &divisionPrizeChest, &championshipPrisonPreview, &defaultVanity}) {
    QualifyName(*name, bundle);
  }
  for (auto& vanity : vanities) QualifyName(vanity, bundle);
}

Optional<DivisionBundleData> DivisionGraphics::operator[](const std::string& name) const {
  for (const auto& division : divisions) {
    if (division.name == name) return division;
  }
  return {};
}

std::string DivisionGraphics::GetFrame(const std::string& name) const {
  const auto entry = (*this)[name];
  return entry ? entry->frameV2 : defaultFrameV2;
}

std::string DivisionGraphics::GetCrestPrefab(const DivisionData& divisionData,
                                             bool crestOnly) const {
  const auto entry = (*this)[divisionData.Config.ID()];
  // The two kinds do not stand in for each other: a division with only customPrefabCrest set gets
  // the default cell when crestOnly is true.
  const std::string custom =
      entry ? (crestOnly ? entry->customPrefabCrestOnly : entry->customPrefabCrest) : "";
  if (!custom.empty()) return custom;
  return crestOnly ? divisionScrollElementOnlyCrestPrefab : divisionScrollElementPrefab;
}

std::string DivisionGraphics::GetVanity(int index) const {
  // With three vanities, indexes 0 to 2 give their own frame unless it is empty; -1 and 3 give the
  // default.
  if (index < 0 || index >= vanities.Count() || vanities[index].empty()) return defaultVanity;
  return vanities[index];
}

Promise<Ref<DivisionGraphics>> LoadDivisionGraphics(CancellationToken cancel) {
  // Nothing is kept here: each call loads and parses the catalogue anew, so a caller that asks
  // often should hold the result, as DivisionBindings does.
  return LoadLogged(cancel);
}

}  // namespace tresk::competitions
