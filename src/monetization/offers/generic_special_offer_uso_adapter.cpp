/*
 * Decides which offers count as plain and turns them into the popup's context. The one test,
 * Handles, serves the list filter, and DoGetContext takes the filtered list, orders it and cuts it
 * to size. The button path reads just the first offer it is given and falls back to a built-in
 * template.
 */
#include "monetization/offers/generic_special_offer_uso_adapter.h"

#include "data/user/user_sources.h"
#include "monetization/offers/offer_lists.h"
#include "store/views/gs_store_item.h"

namespace tresk::monetization {

bool GenericSpecialOfferUSOAdapter::Handles(const store::GSStoreWrapper& entry) const {
  if (!entry.product || !entry.popupItem || !entry.config) return false;
  const store::StoreItem& config = *entry.config;
  if (!config.ThemedPopupBundle().empty() || ReachedMaxPurchase(entry)) return false;
  // With no user loaded the CanBuy test is skipped, so the offer still counts.
  const auto user = data::CurrentUser();
  if (user && !config.CanBuy(*user)) return false;
  // An empty expiration means no end; otherwise the offer drops out at the exact moment of its
  // end.
  return config.expiration.empty() || DateTime::UtcNow() < config.Expiration().ToUniversalTime();
}

List<store::GSStoreWrapper> GenericSpecialOfferUSOAdapter::FilterHandledSpecialOffers(
    const List<store::GSStoreWrapper>& storeItems) {
  return storeItems.Where([this](const store::GSStoreWrapper& entry) { return Handles(entry); });
}

Promise<Template> GenericSpecialOfferUSOAdapter::LoadButtonTemplate(
    List<store::GSStoreWrapper> specialOffers) {
  if (specialOffers.Count() == 0 || !specialOffers[0].config) co_return buttonTemplate;
  const auto look =
      co_await Settled(LoadOfferLook(specialOffers[0].config->Downloadable(), "HomeButton"));
  // Empty both when the look failed to load and when no template has its name.
  const Template found = look ? OfferTemplate(look.Value()) : Template();
  co_return found ? found : buttonTemplate;
}

Promise<Ref<OfferPopupPanelContext>> GenericSpecialOfferUSOAdapter::DoGetContext(
    Ref<navigation::NoArgs>) {
  // The offer list, which is filled; the older store controller's list is not.
  auto offers = ByRankThenDearest(FilterHandledSpecialOffers(CurrentOffers()));
  // Ranks 1, 1, 2 priced 5, 9, 20 give the 9 and the 5: rank outweighs price.
  if (offers.Count() > 2) offers = offers.Take(2);
  co_return MakeRef<OfferPopupPanelContext>(std::move(offers));
}

}  // namespace tresk::monetization
