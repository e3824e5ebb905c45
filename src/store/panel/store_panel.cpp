#include "store/panel/store_panel.h"

#include "data/currency/currency.h"
#include "data/services/inventory.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "monetization/not_enough/not_enough_currency_popup.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "platform/base/scope_guard.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "ui/kit/labels.h"

namespace tresk::store {
namespace {

/// Whether an entry belongs on the page now: an offer that sold out or ran out leaves it.
bool OnPage(const GSStoreWrapper& entry, DateTime now) {
  const auto& purchasable = entry.purchasableInstance;
  if (entry.config && entry.config->Expiration() != DateTime::MinValue() &&
      now > entry.config->Expiration()) {
    return false;
  }
  if (purchasable.window && !purchasable.window->IsActive(now)) return false;
  // A capped entry that renews stays, with its bought look; one sold out for good goes.
  return purchasable.remaining != 0 || !purchasable.expire.empty();
}

/// The first currency that the player cannot pay of an entry's costs.
Optional<data::CurrencyType> Lacking(const PurchasableInstance& purchasable) {
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  if (!inventory) return {};
  for (const auto& cost : purchasable.costs) {
    if (!PaymentAmountExtensions::IsCurrency(cost)) continue;
    if (inventory->GetCurrency(cost.id) < cost.amount) return data::Currency(cost).type;
  }
  return {};
}

void SetLoadingScreen(bool shown) {
  if (const Node cover = ServiceLocator::LoadingScreen()) cover.SetActive(shown);
}

}  // namespace

void StorePanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  scrollTarget_ = Node();
  if (const auto wrapper = context.As<navigation::NavigationParametersWrapper>()) {
    if (const auto lacking = wrapper->Parameters.As<monetization::NotEnoughCurrencyPopup::Data>()) {
      scrollTarget_ = lacking->type == data::CurrencyType::Tokens ? tokens : coins;
    }
  }
  dirty_ = true;
}

void StorePanelFiller::OnExit() { scrollTarget_ = Node(); }

void StorePanelFiller::OnEnable() {
  const auto purchasing = Purchasing();
  if (!purchasing) return;
  itemsLoaded_ = purchasing->SubscribeItemsLoaded({this, &StorePanelFiller::OnItems});
  offersLoaded_ = purchasing->SubscribeOffersLoaded({this, &StorePanelFiller::OnOffers});
}

void StorePanelFiller::OnDisable() {
  itemsLoaded_.Cancel();
  offersLoaded_.Cancel();
}

void StorePanelFiller::OnItems(const GSStoreControllerItemsLoadedEventArgs& args) {
  items_ = args.items;
  dirty_ = true;
}

void StorePanelFiller::OnOffers(const GSStoreControllerItemsLoadedEventArgs& args) {
  offerItems_ = args.items;
  dirty_ = true;
}

void StorePanelFiller::LateUpdate() {
  // The new entries are laid out by the next frame, and only then can the page scroll to one.
  if (scrollIn_ > 0 && --scrollIn_ == 0 && scrollTarget_) ScrollTo(scrollTarget_);
  if (!dirty_) return;
  dirty_ = false;
  Rebuild();
}

void StorePanelFiller::Rebuild() {
  const DateTime now = DateTime::UtcNow();
  for (const Node& section : {offers, top, coins, tokens}) {
    if (const Node grid = section.Find("Entries")) grid.DestroyChildren();
  }
  // An offer on sale takes the place of the entry that it is on.
  List<std::string> replaced;
  for (const auto& offer : offerItems_) {
    if (offer.config && !offer.config->offer_on.empty() && OnPage(offer, now) &&
        offer.purchasableInstance.IsAvailable(now)) {
      replaced.Add(offer.config->offer_on);
    }
  }
  bool anyOffer = false;
  for (const auto& offer : offerItems_) {
    if (!OnPage(offer, now) || !offer.purchasableInstance.IsAvailable(now)) continue;
    BuildStoreEntry(offers.Find("Entries"), offer, *this);
    anyOffer = true;
  }
  bool anyTop = false;
  for (const auto& entry : items_) {
    if (!OnPage(entry, now)) continue;
    if (entry.config && replaced.Contains(entry.config->_id)) continue;
    const std::string element = entry.config ? entry.config->elementId : std::string();
    Node section = entry.HasTag("Top") || !entry.config || !entry.config->local ? top
                   : element == "tokens"                                        ? tokens
                                                                                : coins;
    anyTop |= section == top;
    BuildStoreEntry(section.Find("Entries"), entry, *this);
  }
  offers.SetActive(anyOffer);
  top.SetActive(anyTop);
  scrollIn_ = 2;
}

void StorePanelFiller::ScrollTo(Node section) {
  if (!scroll || !scroll->content) return;
  const Node viewport = scroll->viewport ? scroll->viewport : scroll->GetNode();
  const float contentHeight = scroll->content.WorldRect().height;
  const float viewHeight = viewport.WorldRect().height;
  if (contentHeight <= viewHeight) return;
  const float fromTop = scroll->content.WorldRect().YMax() - section.WorldRect().YMax();
  const float position = 1 - std::clamp(fromTop / (contentHeight - viewHeight), 0.f, 1.f);
  scroll->SetVerticalNormalizedPosition(position);
}

Optional<GSStoreWrapper> StorePanelFiller::Find(const std::string& purchasableId) const {
  for (const auto* list : {&items_, &offerItems_}) {
    for (const auto& entry : *list) {
      if (entry.purchasableInstance.id == purchasableId) return entry;
    }
  }
  return {};
}

Promise<> StorePanelFiller::Buy(std::string purchasableId) {
  const auto entry = Find(purchasableId);
  const auto purchasing = Purchasing();
  if (!entry || !purchasing || buying_) co_return;
  if (const auto lacking = Lacking(entry->purchasableInstance)) {
    // A tap while a screen is still coming in opens nothing.
    const auto navigator = ServiceLocator::Navigator();
    if (navigator && !navigator->IsNavigating()) {
      co_await Settled(monetization::OpenNotEnoughPopup(*lacking));
    }
    co_return;
  }
  // A capped entry that is sold out shows its bought look, and a tap buys nothing.
  if (!entry->purchasableInstance.IsAvailable()) co_return;
  buying_ = true;
  SetLoadingScreen(true);
  const ScopeGuard done([this] {
    buying_ = false;
    SetLoadingScreen(false);
  });
  const auto outcome = co_await Settled(purchasing->Purchase(*entry));
  const bool bought = outcome && outcome.Value().transactionResult.success;
  if (!outcome) ServiceLocator::Log()->LogException(outcome.Error());
  kit::ShowToast(bought ? "PurchaseDone" : "PurchaseFailed");
  if (bought) purchasing->RefreshItems();
}

}  // namespace tresk::store
