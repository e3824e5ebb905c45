/*
 * Answers which celebrations the player owns by joining two services: the remote catalogue names a
 * currency for a celebration, and the inventory tells how much of it there is. Both are asked anew
 * at each call, so ownership is not stored here and follows the inventory. Purchasable ids are
 * first turned into celebration ids, which then pick the icon. The preview set is kept in
 * `treskAnimationPreview` once an icon has needed it, while the animator comes from a bundle of
 * its own.
 */
#include "match/celebrations/tresk_animation_manager.h"

#include "app/bundles/asset_bundle_manager.h"
#include "data/config/records/trophies_config.h"
#include "data/config/tresk_config.h"
#include "data/services/inventory.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/celebrations/celebrations.h"

namespace tresk::match {

void TreskAnimationConfigElement::Fields(Archive& field) {
  field("currency", currency);
  field("shortCode", shortCode);
  field("treskId", treskId);
  field("prefabName", prefabName);
}

void TreskAnimationConfig::Fields(Archive& field) {
  field("previewBundleUrl", previewBundleUrl);
  field("treskAnimationBundle", treskAnimationBundle);
  field("animations", animations);
}

Ref<TreskAnimationConfig> TreskAnimationManager::Config() const {
  const auto remote = Services::GetIfRegistered<data::ITreskKorvexConfig>();
  const auto config = remote ? remote->SyncTreskAnimationConfig() : nullptr;
  // Callers use the result unchecked, so a missing service and a missing config both give an empty
  // catalogue, in which nothing is owned.
  return config ? config : MakeRef<TreskAnimationConfig>();
}

int64_t TreskAnimationManager::Amount(const std::string& currency) {
  // An entry without a currency counts as 0, and so as not owned.
  if (currency.empty()) return 0;
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  return inventory ? inventory->GetCurrency(currency) : 0;
}

bool TreskAnimationManager::TreskAnimationOwned(int treskId) const {
  const auto config = Config();
  const auto element = config->animations.Find(
      [&](const TreskAnimationConfigElement& each) { return each.treskId == treskId; });
  return element && Amount(element->currency) > 0;
}

List<int> TreskAnimationManager::GetTreskAnimationOwned() const {
  List<int> owned;
  for (const auto& element : Config()->animations) {
    if (Amount(element.currency) > 0) owned.Add(element.treskId);
  }
  return owned;
}

int TreskAnimationManager::GetTreskIdFromPurchasableId(const std::string& purchasableId) const {
  const auto config = Config();
  const auto element = config->animations.Find(
      [&](const TreskAnimationConfigElement& each) { return each.shortCode == purchasableId; });
  return element ? element->treskId : kEmpty;
}

Promise<Ref<Sprite>> TreskAnimationManager::GetIcon(std::string purchasableId) {
  const int treskId = GetTreskIdFromPurchasableId(purchasableId);
  // Catches `kEmpty` before a preview set is loaded for nothing.
  if (treskId < 0) return Promise<Ref<Sprite>>::Fulfilled(Ref<Sprite>());
  return GetIcon(treskId);
}

Promise<Ref<Sprite>> TreskAnimationManager::GetIcon(int treskId) {
  if (!treskAnimationPreview) {
    treskAnimationPreview = co_await data::LoadIconSet(Config()->previewBundleUrl);
  }
  // The set is searched by the id as text, so 3 asks for "3", and the first sprite found is taken.
  co_return treskAnimationPreview->GetAll(ToText(treskId)).At(0).ValueOrDefault();
}

Promise<Handle<Animator>> TreskAnimationManager::LoadTreskAnimator(Node parent) {
  const auto bundle = Shared<TreskAnimationManager>().Config()->treskAnimationBundle;
  const auto bundles = ServiceLocator::AssetBundleManager();
  // Without the catalogue or the bundles, the built-in celebration plays.
  if (bundle.empty() || !bundles) co_return Handle<Animator>();
  // The bundle is asked for only once the manifest has come; `parent` is first used after both
  // waits.
  co_await bundles->WaitManifest();
  const auto text = co_await bundles->Load(bundle, "Celebrations.json");
  co_return BuildTreskAnimator(parent, FromJson<CelebrationLooks>(text).celebrations);
}

}  // namespace tresk::match
