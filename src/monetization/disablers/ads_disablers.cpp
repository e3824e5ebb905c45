/*
 * Switches ads off and on through an `AdsManager` in two independent ways. One follows the
 * active-scene event and compares the scenes left and entered with a list of names; the other runs
 * as a table panel is entered and decides from the table's configuration. Neither records what it
 * last asked of the manager.
 */
#include "monetization/disablers/ads_disablers.h"

#include "data/tables/table_config.h"
#include "foundation/services/service_locator.h"
#include "monetization/ads/ads_manager.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/scenes.h"

namespace tresk::monetization {
namespace {

constexpr std::string_view kFirstTable = "Table_0";

bool Names(const List<std::string>& scenes, const Handle<Scene>& scene) {
  return scene && scenes.Contains(scene->Name());
}

}  // namespace

void AdsDisablerManager::Init(Handle<AdsManager> adsManager) {
  ServiceLocator::Log()->Verbose("[AdsDisablerManager] INIT ADS DISABLER");
  manager = std::move(adsManager);
  // Unsubscribing first keeps a second `Init` from leaving this object subscribed twice.
  Scenes::ActiveSceneChanged().Unsubscribe(this);
  Scenes::ActiveSceneChanged().Subscribe(this,
                                         &AdsDisablerManager::SceneManager_ActiveSceneChanged);
}

void AdsDisablerManager::SetAdsEnabled(bool enabled) {
  if (!manager) return;
  if (enabled) {
    ServiceLocator::Log()->Verbose("[AdsDisablerManager] ADS IN THIS SCENE");
    manager->EnableAds();
  } else {
    ServiceLocator::Log()->Verbose("[AdsDisablerManager] NO ADS IN THIS SCENE");
    manager->DisableAds();
  }
}

void AdsDisablerManager::SceneManager_ActiveSceneChanged(Handle<Scene> from, Handle<Scene> to) {
  ServiceLocator::Log()->Verbose("[AdsDisablerManager] SCENE CHANGED");
  // The entered scene is tested first: going from "TermsBootstrap" to "TermsAndConditions" asks
  // for no ads, although the scene left is listed too. A change between two unlisted scenes leaves
  // the manager alone.
  if (Names(noAdsScenes, to)) return SetAdsEnabled(false);
  if (Names(noAdsScenes, from)) SetAdsEnabled(true);
}

void GamePanelAdsDisabler::Inject(Container& container) {
  // Without a binding the table already held is kept.
  if (const auto bound = container.TryResolve<data::TableConfig>()) table = bound;
  if (!adsManager) adsManager = ServiceLocator::AdsManager();
}

void GamePanelAdsDisabler::OnEnterPanel() {
  if (!table || !adsManager) return;
  // An unnamed table counts like the first one: ads stay as they are.
  if (table->material.empty() || table->material == kFirstTable) return;
  if (table->playMode == data::PlayMode::Training) return;
  adsManager->DisableAds();
}

}  // namespace tresk::monetization
