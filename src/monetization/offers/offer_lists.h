#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "navigation/navigation_args.h"
#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/engine/scene/template.h"
#include "store/catalogue/store_item.h"

namespace tresk::monetization {

// What the offer kinds share: the orders of their lists, and the looks that their bundles name.

/// What the authorities open with: the home's own navigation may still be running.
inline const navigation::NavigationArgs kChained{.chainNavigation = true};

/// By rank, lowest first; between equal ranks the dearer first.
List<store::GSStoreWrapper> ByRankThenDearest(List<store::GSStoreWrapper> offers);
/// The store's price of the entry's product; zero without one.
Decimal LocalPrice(const store::GSStoreWrapper& entry);
/// The entry's price as the store writes it, with its currency; empty without a product.
std::string PriceText(const store::GSStoreWrapper& entry);
/// Whether the current player has reached the entry's cap, or it is sold out now.
bool ReachedMaxPurchase(const store::GSStoreWrapper& entry);
/// The offer list of the purchasing service; empty while there is none.
List<store::GSStoreWrapper> CurrentOffers();
/// Whether home's authorities leave the offers' popups closed: a journey that goes home for
/// something else holds them, as they would open over whatever it taps.
bool& OfferPopupsHeld();

/// A bundle's name: its address's file name without the extension.
std::string BundleNameOf(const std::string& url);

/// One look that an offer's bundle names: the template of the game's own that builds it, and the
/// bundle's pictures that it shows, as "<bundle>/<file>".
struct OfferLook {
  std::string bundle;
  std::string templateName;
  Json values = Json::Object();

  /// The picture of that key, as an asset path; empty when the look names none.
  std::string Art(std::string_view key) const;
  std::string Text(std::string_view key) const;
};

/// Reads the description "<bundle>.json" of the bundle at `url`, once the bundles are ready, and
/// gives its look named `objectName`. Rejected when there is none.
Promise<OfferLook> LoadOfferLook(std::string url, std::string objectName);

/// The template that builds a look; empty when the game has none of that name.
Template OfferTemplate(const OfferLook& look);
/// Registers the templates that the offers' bundles name, from `Install`.
struct OfferTemplateDefinition {
  std::string name;
  std::function<void(Node, const OfferLook&)> build;
};

}  // namespace tresk::monetization
