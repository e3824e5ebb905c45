/*
 * Holds the list and look helpers that the offer popups and adapters share. Lists come from the
 * purchasing service and are ordered by rank and price. A look takes two steps: LoadOfferLook
 * reads a named object from the bundle's description, then OfferTemplate matches its template name
 * against the registered builders.
 */
#include "monetization/offers/offer_lists.h"

#include <algorithm>

#include "app/bundles/asset_bundle_manager.h"
#include "foundation/services/service_locator.h"
#include "platform/base/files.h"
#include "platform/base/static.h"
#include "platform/engine/scene/registry.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/panel/store_panel_controller.h"
#include "store/purchasing/korvex_iap_utils.h"
#include "store/views/gs_store_item.h"

namespace tresk::monetization {

Decimal LocalPrice(const store::GSStoreWrapper& entry) {
  return entry.product ? entry.product->localizedPrice : Decimal();
}

std::string PriceText(const store::GSStoreWrapper& entry) {
  return entry.product ? store::ProductMetadataExtensions::FormatProductPrice(*entry.product)
                       : std::string();
}

List<store::GSStoreWrapper> ByRankThenDearest(List<store::GSStoreWrapper> offers) {
  // Ranks 2, 1, 1 with prices 30, 5, 10 come out as 10, 5, 30. Offers equal in both keep their
  // given order.
  std::stable_sort(offers.begin(), offers.end(),
                   [](const store::GSStoreWrapper& a, const store::GSStoreWrapper& b) {
                     if (a.Rank() != b.Rank()) return a.Rank() < b.Rank();
                     return LocalPrice(a) > LocalPrice(b);
                   });
  return offers;
}

bool ReachedMaxPurchase(const store::GSStoreWrapper& entry) {
  return store::HasReachedMaxPurchase(entry, DateTime::UtcNow());
}

List<store::GSStoreWrapper> CurrentOffers() {
  const auto purchasing = store::Purchasing();
  return purchasing ? purchasing->offerItems : List<store::GSStoreWrapper>();
}

namespace {
struct OfferPopups {
  bool held = false;
};
}  // namespace

// Returns a reference to the one shared flag, so callers both read it and assign through it.
bool& OfferPopupsHeld() { return Singleton<OfferPopups>().held; }

std::string BundleNameOf(const std::string& url) { return FileNameWithoutExtension(url); }

std::string OfferLook::Art(std::string_view key) const {
  // A bundle "spring" whose key holds "chest.png" gives "spring/chest.png"; the empty check keeps
  // a missing key from becoming the bare path "spring/".
  const std::string file = Text(key);
  return file.empty() ? std::string() : bundle + "/" + file;
}

std::string OfferLook::Text(std::string_view key) const {
  return values.IsObject() ? values[key].StringOr("") : std::string();
}

Promise<OfferLook> LoadOfferLook(std::string url, std::string objectName) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!bundles) throw InvalidOperationError("No bundles to load " + url + " from");
  // The manifest has to be in before a bundle is asked for.
  if (!bundles->IsReady()) co_await bundles->WaitManifest();
  const std::string name = BundleNameOf(url);
  co_await bundles->DownloadBundle(url);
  const Json description = Json::Parse(co_await bundles->Load(url, name + ".json"));
  const Json& look = description[objectName];
  // Thrown inside the coroutine, so the caller sees a rejected promise, as with a failed download.
  if (!look.IsObject()) throw InvalidOperationError("The bundle " + name + " has no " + objectName);
  co_return OfferLook{
      .bundle = name, .templateName = look["template"].StringOr(""), .values = look};
}

Template OfferTemplate(const OfferLook& look) {
  for (const auto& definition : Registry<OfferTemplateDefinition>::All()) {
    if (definition.name != look.templateName) continue;
    // The builder and the look are captured by copy, so the template stays usable after the
    // caller's look is gone. The first definition of a matching name wins.
    return [build = definition.build, look](Node node) { build(node, look); };
  }
  return {};
}

}  // namespace tresk::monetization
