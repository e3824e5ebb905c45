/*
 * Runs two popups that feed themselves from the purchasing service's loaded-offers event instead
 * of a navigation context. OffersPopup rebuilds its entries on each load, except during a
 * purchase, when it notes the load and rebuilds after a successful one. SpecialOfferPopup looks
 * for a single configured pack, fills its labels once, and leaves when the pack is not on offer.
 * Both buy through BuyOffer and hold a LoadingCover for as long as the purchase coroutine runs.
 */
#include "monetization/offers/legacy/offers_popup.h"

#include <algorithm>
#include <utility>

#include "app/services/novrise_tresk_config.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "monetization/offers/offer_lists.h"
#include "monetization/offers/offer_popup.h"
#include "navigation/navigator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/layout/layout_element.h"
#include "store/catalogue/subscriptions_manager.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/panel/store_controller_proxy.h"
#include "store/views/gs_store_item.h"
#include "ui/format/formatter.h"

namespace tresk::monetization {
namespace {

// Adds up repeated rewards of one currency: two coin rewards of 100 and 50 give 150. Zero when the
// entry has none.
std::int64_t RewardOf(const store::GSStoreWrapper& entry, std::string_view currency) {
  std::int64_t total = 0;
  for (const auto& reward : entry.purchasableInstance.rewards) {
    if (reward.id == currency) total += reward.amount;
  }
  return total;
}

}  // namespace

void OffersPopup::Start() {
  // The offer list, which is filled after every open-app; the older store controller's is not.
  if (const auto purchasing = store::Purchasing()) {
    loaded_ = purchasing->SubscribeOffersLoaded({this, &OffersPopup::OnOffersLoaded});
  }
}

void OffersPopup::OnOffersLoaded(const store::GSStoreControllerItemsLoadedEventArgs& e) {
  // The goods' push of a purchase on its way loads the offers: the entries stay, the Buy that
  // shows its wait among them, until the purchase is told.
  if (buying_) {
    // The event's items are not kept; Buy reads the current list again when it catches up.
    loadedWhileBuying_ = true;
    return;
  }
  Rebuild(e.items);
}

void OffersPopup::Rebuild(const List<store::GSStoreWrapper>& offers) {
  const auto log = ServiceLocator::Log();
  log->Debug("Store items loaded");
  // Not ready while the entries are torn down and made again; set back at the end even after an
  // error, with items then empty.
  isReady_ = false;
  items.Clear();
  ClearEntries();
  try {
    List<store::GSStoreWrapper> selected = offers.Where([](const store::GSStoreWrapper& entry) {
      return entry.product && entry.popupItem && !ReachedMaxPurchase(entry);
    });
    // The sort is stable, so equally priced offers keep their list order. Prices 5, 20 and 10
    // become 20, 10, 5, and the popup shows the 20 and the 10.
    std::stable_sort(selected.begin(), selected.end(),
                     [](const auto& a, const auto& b) { return LocalPrice(a) > LocalPrice(b); });
    items = selected.Take(2);
    log->Debug("Available items {1} Selected Items count {0}", items.Count(), offers.Count());
    CreateEntries({this, &OffersPopup::OnItemClicked});
    SetButtons();
    log->Debug("Offers count {0}", items.Count());
  } catch (const Error& error) {
    log->LogException(error);
    items.Clear();
  }
  isReady_ = true;
}

void OffersPopup::OnItemClicked(store::GSStoreItem& sender) {
  if (const auto offer = OfferOf(sender)) Buy(*offer, sender.buyPrice).Forget();
}

void OffersPopup::OnPurchaseClick() {
  if (items.Count() > 0) Buy(items[0], buyButton).Forget();
}

// Takes the offer by value: the coroutine outlives the click that started it, and items can be
// replaced meanwhile.
Task<> OffersPopup::Buy(store::GSStoreWrapper offer, Node button) {
  const auto cover = LoadingCover::On(std::move(button));
  buying_ = true;
  // Settled turns a rejection into an outcome, so buying_ is cleared on failure as well and later
  // loads are not held back.
  const auto outcome = co_await Settled(BuyOffer(purchaser, offer));
  buying_ = false;
  if (!outcome) {
    BackFromHere();
    co_return;
  }
  Shared<store::StoreControllerProxy>().OfferPurchaseDone();
  if (const auto shown = EntryOf(offer)) ShowBought(*shown);
  onPurchaseDone.RaiseGuarded();
  ServiceLocator::Log()->Verbose("Purchase done");
  // Comes last because Rebuild destroys the entry that ShowBought has just redrawn. The exchange
  // clears the note, so one held load causes one rebuild.
  if (std::exchange(loadedWhileBuying_, false)) Rebuild(CurrentOffers());
}

Promise<> SpecialOfferPopup::OnEnter() {
  if (buttonSpinner) buttonSpinner.SetActive(true);
  try {
    if (const auto purchasing = store::Purchasing()) {
      loaded_ = purchasing->SubscribeOffersLoaded({this, &SpecialOfferPopup::OnOffersLoaded});
    }
  } catch (const Error& error) {
    ServiceLocator::Log()->LogException(error);
  }
  // The subscription above comes before this wait, so a load can arrive while the popup is still
  // entering; entered_ tells the handler which side of the entry it is on.
  co_await AnimatedNavPanel::OnEnter();
  entered_ = true;
  // Offers that were in before the entry name no pack: it can leave only now.
  if (leave_) Leave().Forget();
}

Task<> SpecialOfferPopup::Leave() {
  // The navigator may still be locked by a running navigation, so going back waits for it.
  co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
  BackFromHere();
}

Promise<> SpecialOfferPopup::OnExit() {
  loaded_.Cancel();
  // Both flags are cleared so that a later entry does not leave on the strength of an earlier one.
  entered_ = leave_ = false;
  co_await AnimatedNavPanel::OnExit();
}

void SpecialOfferPopup::OnOffersLoaded(const store::GSStoreControllerItemsLoadedEventArgs& e) {
  // Once a pack is shown, further loads change neither it nor its price.
  if (initialized) return;
  store::FirstIAP firstIap;
  if (const auto config = ServiceLocator::MainConfig()) {
    firstIap = FromJson<store::FirstIAP>(config->firstIap.elements.ToString());
  }
  pack = e.items.Find([&](const store::GSStoreWrapper& entry) {
    return entry.purchasableInstance.id == firstIap.shortCode;
  });
  // Before the entry is over this just records the wish to leave, and OnEnter acts on it;
  // afterwards the popup leaves from here.
  if (!pack) {
    leave_ = true;
    if (entered_) Leave().Forget();
    return;
  }
  coins->SetText(ui::CoreMotraFormatter::FormatNumber(RewardOf(*pack, "currency.coins")));
  tokens->SetText(ui::CoreMotraFormatter::FormatNumber(RewardOf(*pack, "currency.tokens")));
  priceText->SetText(
      Format(store::PhraseOr("SpecialOfferButtonText", "A SOLI {0}"), PriceText(*pack)));
  if (buttonSpinner) buttonSpinner.SetActive(false);
  priceText->GetNode().SetActive(true);
  // The builder made the button inert with its label hidden; it opens up only now that pack is set
  // and the price is written.
  button->SetInteractable(true);
  initialized = true;
}

void SpecialOfferPopup::StartPurchase() {
  if (pack) Buy().Forget();
}

Task<> SpecialOfferPopup::Buy() {
  const auto cover = LoadingCover::On(button ? button->GetNode() : Node());
  // The dereference relies on StartPurchase having checked pack.
  co_await BuyOffer(purchaser, *pack);
  BackFromHere();
}

}  // namespace tresk::monetization
