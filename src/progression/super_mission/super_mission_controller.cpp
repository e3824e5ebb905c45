/*
 * Loads the feature's graphics from its bundle and supplies the player's run, state and table to
 * the screens. The bundle's JSON names pictures, which FromArt turns into templates that build
 * their nodes only when applied. The controller uses the same loading path for the home button,
 * which it keeps, and for the panel's context. The free functions read the user, the configuration
 * and the clock on each call, so their results are snapshots and can differ from one call to the
 * next.
 */
#include "progression/super_mission/super_mission_controller.h"

#include "analytics/analytics_manager.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/framework/home_buttons.h"
#include "foundation/async/promise_coroutine.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/screens.h"
#include "progression/super_mission/super_mission_panel.h"
#include "progression/super_mission/super_mission_stars.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"

namespace tresk::progression {
namespace {

Template ChestOf(std::string closed, std::string opened, std::string analyticsType) {
  // The names are held by value because the template runs after the arguments are gone.
  return [closed = std::move(closed), opened = std::move(opened),
          analyticsType = std::move(analyticsType)](Node node) {
    store::BuildPrizeChest(node);
    const auto chest = node.Get<store::PrizeChest>();
    if (!chest) return;
    // An empty name keeps whatever picture BuildPrizeChest gave the chest.
    if (chest->closed && !closed.empty()) chest->closed->SetSprite(kit::SpriteNamed(closed));
    if (chest->opened && !opened.empty()) chest->opened->SetSprite(kit::SpriteNamed(opened));
    chest->analyticsChestType = analyticsType;
  };
}

// The configuration comes by value so that it outlives the waits of the coroutine.
Task<Ref<SuperMissionPrefabAsset>> LoadGraphics(SuperMissionConfigData config) {
  try {
    const auto bundles = ServiceLocator::AssetBundleManager();
    if (!bundles) throw InvalidOperationError("No asset bundles");
    co_await ServiceLocator::PromiseTimer()->WaitUntil(
        kNoOwner, [] { return ServiceLocator::AssetBundleManager()->IsReady(); });
    const std::string url = config.bundleUrl;
    const auto art = FromJson<SuperMissionArt>(co_await bundles->Load(url, url + ".json"));
    co_return SuperMissionPrefabAsset::FromArt(art);
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    // Thrown on after logging, so the promise is rejected and callers need not log the failure
    // again.
    throw;
  }
}

}  // namespace

void SuperMissionArt::Fields(Archive& field) {
  field("homeButton", homeButton);
  field("defaultChest", defaultChest);
  field("defaultChestOpen", defaultChestOpen);
  field("chests", chests);
  field("chestsOpen", chestsOpen);
  field("starBlocks", starBlocks);
}

Ref<SuperMissionPrefabAsset> SuperMissionPrefabAsset::FromArt(const SuperMissionArt& art) {
  auto asset = MakeRef<SuperMissionPrefabAsset>();
  asset->starPrefab = BuildSuperMissionStar;
  asset->defaultChest = ChestOf(art.defaultChest, art.defaultChestOpen, "vegas_chest");
  for (int i = 0; i < art.chests.Count(); ++i) {
    // chestsOpen may be shorter than chests: a missing name becomes empty, and ChestOf then leaves
    // the opened picture alone.
    const std::string opened = i < art.chestsOpen.Count() ? art.chestsOpen[i] : std::string();
    // The analytics names count from 1, so checkpoint 0 reports as vegas_chest_1.
    asset->prizeChests.Add(ChestOf(art.chests[i], opened, Format("vegas_chest_{0}", i + 1)));
  }
  for (const int count : art.starBlocks) {
    if (count < 1) continue;
    // The count is captured by value, as the loop variable is gone by the time the template runs.
    asset->starBlocks.Add({count, [count](Node node) { BuildSuperMissionStarBlock(node, count); }});
  }
  // Without a picture the template stays empty, and LoadButtonPrefab hands it on as it is.
  if (!art.homeButton.empty()) {
    asset->homeButton = [picture = art.homeButton](Node node) {
      BuildSuperMissionHomeButton(node, picture);
    };
  }
  return asset;
}

const Template& SuperMissionPrefabAsset::GetPrizeChest(int index) const {
  // The lower bound matters because CurrentCheckpoint gives -1 off a checkpoint; such an index
  // gets the default chest.
  if (index >= 0 && index < prizeChests.Count()) return prizeChests[index];
  return defaultChest;
}

Optional<Template> SuperMissionPrefabAsset::GetStarBlock(int dimension) const {
  const auto found =
      starBlocks.Find([&](const StarBlock& block) { return block.count == dimension; });
  if (!found) return {};
  return found->prefab;
}

Promise<Ref<SuperMissionPrefabAsset>> LoadSuperMissionGraphics(SuperMissionConfigData config) {
  return Promise<Ref<SuperMissionPrefabAsset>>(LoadGraphics(std::move(config)));
}

bool SuperMissionController::IsVisibleForUser() {
  return !events::IsFeatureLocked(kSuperMissionLock);
}

Promise<Template> SuperMissionController::LoadButtonPrefab() {
  // Once loaded, the template is reused without going back to the bundle. After a failed load or
  // an empty template nothing is kept, so the next call loads again.
  if (homeButtonPrefab) return Promise<Template>::Fulfilled(homeButtonPrefab);
  // The button's picture comes with the feature's bundle.
  return LoadSuperMissionGraphics(Config()).Then(
      this, [this](const Ref<SuperMissionPrefabAsset>& graphics) {
        homeButtonPrefab = graphics->homeButton;
        return homeButtonPrefab;
      });
}

Promise<Ref<SuperMissionContext>> SuperMissionController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<SuperMissionContext>>(BuildContext());
}

Task<Ref<SuperMissionContext>> SuperMissionController::BuildContext() {
  auto context = MakeRef<SuperMissionContext>();
  // A failed load throws here, so no context without its graphics is handed out.
  context->graphics = co_await LoadSuperMissionGraphics(Config());
  co_return context;
}

data::SuperMission CurrentSuperMission() {
  const auto user = data::CurrentUser();
  return user ? user->CurrentSuperMission() : data::SuperMission();
}

SuperMissionState CurrentSuperMissionState() {
  const auto mission = CurrentSuperMission();
  List<int> chestsLeft;
  // The list is passed on even when empty, so the state takes it as known: if the record holds
  // chests 1 and 2 of three, checkpoint 0 counts as passed.
  for (const auto& chest : mission.prizesV2) chestsLeft.Add(chest.chestIdx);
  return {SuperMissionConfigData::Current(), mission.stars, data::CurrentUserId(),
          std::move(chestsLeft)};
}

Ref<data::TableConfig> SuperTable() {
  const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
  const auto user = data::CurrentUser();
  if (!tables || !user) return nullptr;
  return tables->GetFromId(user->League().CurrentLeague(),
                           SuperMissionConfigData::Current().tableId);
}

bool IsSuperMissionRunning(const data::SuperMission& mission) {
  const auto clock = ui::AppClock();
  if (!mission.isEnabled || !clock) return false;
  const DateTime now = clock->UtcNow();
  // Both ends belong to the window, so a run still counts at the exact instant of its end.
  return mission.range.Start() <= now && now <= mission.range.End();
}

void SendSuperMissionRedeem(const std::string& chestType,
                            const cloud::RewardRedeemResponse<cloud::NoData>& answer) {
  // Without an analytics service the event is dropped, and the redemption itself is unaffected.
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_PrizeRedeem(chestType, kSuperMissionEventType, answer.userTransaction,
                                     analytics::FeatureCtxType::vegas);
  }
}

}  // namespace tresk::progression
