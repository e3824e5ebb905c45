/*
 * Makes, redraws and sells the entries of an offers popup. OfferEntries keeps the offers in items
 * and their views in instances, and pairs the two by configuration id. OfferPopupFiller drives it:
 * Fill clears and recreates the entries, a tap or the popup's Buy leads to the private Buy, and
 * its outcome is shown on the matching entry. Fill has to run before a click can find an offer.
 * OffersPanelDestroyer separately discards the proxied panel on an audience change.
 */
#include "monetization/offers/offer_popup.h"

#include "data/user/user_sources.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "monetization/offers/offer_lists.h"
#include "navigation/navigator.h"
#include "navigation/panels/panel_proxy.h"
#include "platform/engine/layout/layout_element.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/panel/store_controller_proxy.h"
#include "store/views/gs_store_item.h"
#include "ui/objects/wiring.h"

namespace tresk::monetization {

Handle<store::GSStoreItem> OfferPopupItemFactory::Create(const store::GSStoreWrapper& item,
                                                         Node parent, bool ownBuy) {
  // An offer without a popup view gives an empty handle, which CreateEntries skips.
  if (!item.popupItem) return {};
  const auto view =
      Instantiate<store::GSStoreItem>(item.popupItem, parent, item.purchasableInstance.id);
  // Set before the entry is bound and drawn, so that the drawing can take it into account.
  view->ownBuy = ownBuy;
  view->Bind(item);
  view->FillUI();
  return view;
}

void Rebind(store::GSStoreItem& view) {
  // Copied first, so that the comparison does not depend on what Bind does to the view. An offer
  // no longer in the list leaves the old binding in place.
  const std::string id = view.purchasingInstance.id;
  for (const auto& offer : CurrentOffers()) {
    if (offer.purchasableInstance.id == id) view.Bind(offer);
  }
}

Promise<> BuyOffer(Handle<store::ProductOrVirtualGoodPurchaser> purchaser,
                   store::GSStoreWrapper offer) {
  // The purchase entry, since the older store controller's purchaser is never ready.
  co_await purchaser->PurchaseInternal(offer.purchasableInstance.id, true);
}

void OfferEntries::ClearEntries() {
  instances.Clear();
  if (!itemsContainer) return;
  // Goes from the last child down, so a removal does not shift the indices still to be visited.
  for (int i = itemsContainer.ChildCount() - 1; i >= 0; --i) {
    const Node child = itemsContainer.Child(i);
    if (child != alignObject) child.Destroy();
  }
}

void OfferEntries::CreateEntries(const Action<store::GSStoreItem&>& onClick) {
  const auto log = ServiceLocator::Log();
  // A lone offer beside the popup's Buy is bought by that Buy alone.
  const bool tapped = !buyButton || items.Count() > 1;
  for (const auto& offer : items) {
    log->Debug("Offer {0} product {1} popup {2}", offer.purchasableInstance.id,
               offer.product ? offer.product->id : std::string(), bool(offer.popupItem));
    const auto view = itemFactory->Create(offer, itemsContainer, tapped);
    // The offer stays in items without a view, so instances can be shorter and the two must not be
    // matched by index.
    if (!view) continue;
    instances.Add(view);
    if (const auto layout = view->GetNode().Get<LayoutElement>()) {
      layout->SetPreferredWidth(itemPreferredWidth);
    }
    if (tapped) view->ItemClicked.Subscribe(onClick);
  }
}

void OfferEntries::SetButtons() {
  // No offers hide both buttons, one shows Buy with its price, two or more show the way to the
  // other offers.
  const int n = items.Count();
  if (otherOffersButton) otherOffersButton.SetActive(n > 1);
  if (buyButton) buyButton.SetActive(n == 1);
  if (n == 1 && buyButtonCostLabel) buyButtonCostLabel->SetText(PriceText(items[0]));
}

// One offer without the "Dynamic" tag is enough. A tagged one counts only with a configuration, a
// loaded user and CanBuy agreeing. An empty list gives false.
bool OfferEntries::IsAnyOfferActive() const {
  const auto user = data::CurrentUser();
  return items.Any([&](const store::GSStoreWrapper& offer) {
    if (!offer.HasTag("Dynamic")) return true;
    return offer.config && user && offer.config->CanBuy(*user);
  });
}

Optional<store::GSStoreWrapper> OfferEntries::OfferOf(const store::GSStoreItem& entry) const {
  for (const auto& offer : items) {
    // Compares configuration ids, not positions; an entry or offer without a configuration never
    // matches.
    if (offer.config && entry.config && offer.config->_id == entry.config->_id) return offer;
  }
  return {};
}

Handle<store::GSStoreItem> OfferEntries::EntryOf(const store::GSStoreWrapper& offer) const {
  Handle<store::GSStoreItem> shown;
  for (const auto& view : instances) {
    if (view && view->config && offer.config && view->config->_id == offer.config->_id)
      shown = view;
  }
  return shown;
}

void OfferEntries::ShowBought(store::GSStoreItem& entry) {
  // Binding comes before drawing, and both before the check below, so that BoughtOut judges the
  // updated offer.
  Rebind(entry);
  entry.FillUI();
  const auto user = data::CurrentUser();
  if (buyButton && !entry.ownBuy && user && entry.BoughtOut(*user)) buyButton.SetActive(false);
}

void OfferPopupFiller::Fill(Ref<IOfferPopupPanelContext> context) {
  const auto log = ServiceLocator::Log();
  // A null context counts as an empty list, which clears the popup.
  items = context ? context->Offers() : List<store::GSStoreWrapper>();
  log->Debug("FILL OFFER with ctx {0}", items.Count());
  ClearEntries();
  try {
    CreateEntries({this, &OfferPopupFiller::OnItemClicked});
    SetButtons();
  } catch (const Error& error) {
    // The error stays here: with items emptied, later clicks find nothing to buy.
    log->LogException(error);
    items.Clear();
  }
}

void OfferPopupFiller::OnItemClicked(store::GSStoreItem& sender) {
  if (const auto offer = OfferOf(sender)) Buy(*offer, sender.buyPrice).Forget();
}

void OfferPopupFiller::OnPurchaseClick() {
  // An empty list makes the click do nothing.
  if (items.Count() > 0) Buy(items[0], buyButton).Forget();
}

void OfferPopupFiller::OtherOffersClick() {
  Shared<store::StoreControllerProxy>().OtherOfferClicked();
  ServiceLocator::Navigator()->Open("Store").Forget();
}

Task<> OfferPopupFiller::Buy(store::GSStoreWrapper offer, Node button) {
  const auto cover = LoadingCover::On(std::move(button));
  // Found before the wait, so the result goes to the entry that was on show when the purchase
  // began. It can be empty, hence the checks below.
  const auto shown = EntryOf(offer);
  const auto outcome = co_await Settled(BuyOffer(purchaser, offer));
  if (!outcome) {
    if (shown) shown->OnPurchaseFailure(outcome.Error());
    store::LogPurchaseFailure(outcome.Error());
    // A tap made while the popup still came in fails before it is in: it goes once it is.
    ServiceLocator::Navigator()->BackFrom(kStoreOffersPopup).Forget();
    co_return;
  }
  Shared<store::StoreControllerProxy>().OfferPurchaseDone();
  if (shown) {
    // The entry is redrawn before it is told of the success, and listeners of onPurchaseDone hear
    // of it last.
    ShowBought(*shown);
    shown->OnPurchaseSuccess();
  }
  onPurchaseDone.RaiseGuarded();
  ServiceLocator::Log()->Verbose("Purchase done");
}

void OffersPanelDestroyer::Awake() {
  Shared<ui::AudienceChangedProxy>().OnAudienceChanged.Subscribe(
      this, &OffersPanelDestroyer::OnAudienceChanged);
}

void OffersPanelDestroyer::OnAudienceChanged() {
  // Nothing to discard until the proxy has made its panel.
  if (!proxy || !proxy->GetPanel()) return;
  // Told before the destruction, while the panel still exists.
  if (onPanelDestroyed) onPanelDestroyed(proxy->proxyPanelID);
  proxy->DestroyPanel();
}

}  // namespace tresk::monetization
