/*
 * Reads offer bundle entries by field name and finds one by id.
 */
#include "store/catalogue/offer_bundles_config.h"

namespace tresk::store {

void SingleOfferConfig::Fields(Archive& field) {
  field("id", id);
  field("downloadable", downloadable);
  field("popup_downloadable", popup_downloadable);
  field("themedPopupBundle", themedPopupBundle);
  field("dovOzozPopUp", dovOzozPopUp);
}

Optional<SingleOfferConfig> OfferBundlesConfig::GetOfferConfig(const std::string& target) const {
  for (const auto& entry : bundles) {
    // The first match wins if ids repeat, and the caller gets a copy.
    if (entry.id == target) return entry;
  }
  return {};
}

}  // namespace tresk::store
