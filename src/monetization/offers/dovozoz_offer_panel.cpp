/*
 * Builds the popcorn popup from its bundle and sells the offers in it. CreatePanel takes the
 * adapter's group, loads the bundle and accepts two kinds of popup: one with a DovOzozOfferFiller,
 * or an older one with a DovOzozOfferPopup. Either makes one entry per offer through
 * MakePopcornEntry and listens for clicks on it. A click finds its offer again by id and buys it.
 * A successful purchase is reported through the manager to the adapter, where the authority hears
 * it and stops its count.
 */
#include "monetization/offers/dovozoz_offer_panel.h"

#include "analytics/analytics_manager.h"
#include "app/bundles/asset_bundle_manager.h"
#include "data/user/user_sources.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "monetization/offers/dovozoz_offer.h"
#include "monetization/offers/offer_lists.h"
#include "monetization/offers/offer_popup.h"
#include "monetization/offers/unified_special_offers_service.h"
#include "navigation/legacy/legacy_panel_bridge.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/text/translation.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/views/gs_store_item.h"
#include "store/views/gs_store_item_extras.h"
#include "store/views/store_entry_templates.h"
#include "ui/kit/labels.h"
#include "ui/time/date_range.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {
namespace {

/// Flags an offer of the group that is flagged, can still be bought, and names its discount.
void Flag(store::GSStoreItem& view, const store::GSStoreWrapper& item, bool canBuy) {
  if (!item.config || !item.config->flagged || !canBuy) return;
  const std::string discount = item.config->DiscountApplied();
  if (discount.empty()) return;
  const auto label =
      Translation::Formed({kNoOwner, [discount] {
                             // The discount is captured by value because the words may be formed
                             // after this function has returned. With the fallback "{0}" the flag
                             // reads just the discount.
                             return Format(store::PhraseOr("DovOzoz_Discount", "{0}"), discount);
                           }});
  // Inactive nodes are searched as well, since the anchor may be switched off until it is
  // activated here.
  if (const auto anchor =
          view.GetNode().GetInChildren<store::GSStoreItemFlagAnchor>(Inactive::Include)) {
    anchor->Enable(label);
    anchor->GetNode().SetActive(true);
  }
  if (const auto container = view.GetNode().GetInChildren<store::GSStoreItemFlagContainer>()) {
    container->Enable();
  }
}

// Older popups go by the remaining count on the purchasable instance. Newer ones ask the config
// how many purchases the current user has left, and get false without a user or a config.
bool CanStillBuy(const store::GSStoreWrapper& item, bool older) {
  if (older) return item.purchasableInstance.remaining > 0;
  const auto user = data::CurrentUser();
  return user && item.config && item.config->GetAvailablePurchaseCount(*user) > 0;
}

/// One offer's entry, once its bundle is in.
Task<Handle<store::GSStoreItem>> MakePopcornEntry(Handle<store::StoreItemFactory> factory,
                                                  Node container, store::GSStoreWrapper item,
                                                  bool older = false) {
  const std::string bundle = item.config ? item.config->Downloadable() : std::string();
  ServiceLocator::Log()->Debug("PopUp button with VGood {0} and bundle {1}",
                               item.purchasableInstance.id, bundle);
  // The entry's bundle has to be in before the factory creates the view. An offer without a
  // config, or whose config names no bundle, goes straight on.
  if (!bundle.empty()) co_await ServiceLocator::AssetBundleManager()->DownloadBundle(bundle);
  const auto view = factory->Create(item, container);
  // The exception ends up in AwaitEntries, which logs it, so a missing view does not fail the
  // popup.
  if (!view) throw InvalidOperationError("No entry view for " + item.purchasableInstance.id);
  Flag(*view, item, CanStillBuy(item, older));
  co_return view;
}

/// Every entry's load, until the first that fails; the others still come in.
Task<> AwaitEntries(List<Task<>> loads) {
  // A failure is logged and not passed on, so the caller carries on with the entries it has. Of
  // three loads whose second fails, the third is not waited for and may add its entry later.
  for (auto& load : loads) {
    const auto outcome = co_await Settled(std::move(load));
    if (!outcome) {
      ServiceLocator::Log()->LogException(outcome.Error());
      co_return;
    }
  }
}

}  // namespace

// Makes the popup for the proxy panel and returns it with its entries loaded. It throws when there
// is no group, when the bundle has no popup, or when the popup holds neither kind of component.
Promise<Ref<navigation::IPanel>> DovOzozOfferManager::CreatePanel(std::string proxyPanelID) {
  const auto log = ServiceLocator::Log();
  if (!controller) controller = Shared<DovozozOfferUSOAdapter>();
  // The group kept by the adapter is preferred; the current offers are filtered afresh only when
  // none is kept.
  if (controller->DovOzozOffers().Count() == 0) {
    controller->FilterHandledSpecialOffers(CurrentOffers());
  }
  log->Debug("Calling create panel");
  if (controller->DovOzozOffers().Count() == 0) {
    throw InvalidOperationError("cannot create popcorn with no offers");
  }
  // Taken before the first wait, so the rest of the method works on this group even if the adapter
  // filters another meanwhile. Its offers have passed the filter, which is why the first one's
  // config is read without a check.
  _dovozozItems = controller->DovOzozOffers();
  const DovOzozBundle bundle = co_await LoadDovOzozBundle(_dovozozItems[0].config->DovOzozPopUp());
  log->Debug("Dovozoz bundle ready: {0}", _dovozozItems[0].config->DovOzozPopUp());
  const Node parent = contentPlaceHolder ? contentPlaceHolder : GetNode();
  const auto failed =
      InvalidOperationError("cannot create popcorn panel for proxy " + proxyPanelID);
  if (!bundle.popup) throw failed;
  const Node node = ContainerOf(parent).Instantiate(bundle.popup, parent, "PopcornPopup");
  const auto filler = node.GetInChildren<DovOzozOfferFiller>(Inactive::Include);
  const auto older = node.Get<DovOzozOfferPopup>();
  // The node is destroyed before throwing, so a refused popup leaves nothing under the parent. The
  // parent is activated only after this check.
  if (!filler && !older) {
    node.Destroy();
    throw failed;
  }
  parent.SetActive(true);
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_OfferOpenpopup(_dovozozItems.Select([](const store::GSStoreWrapper& item) {
      return item.config ? item.config->description : std::string();
    }));
  }
  if (older) {
    // The navigator reaches an older screen through a wrapper.
    const auto wrapper = MakeRef<navigation::LegacyPanelWrapper>(older);
    // Init has to come before Fill: it clears the entries that Fill then adds. Fill may throw for
    // a group that has ended, and this method then fails with it.
    older->Init(this);
    co_await older->Fill(_dovozozItems);
    _dovozoz_offer_ready = true;
    co_return wrapper;
  }
  Handle<navigation::IPanel> panel = &navigation::PanelOf(node);
  co_await filler->Init(this, _dovozozItems, storeFactory);
  _dovozoz_offer_ready = true;
  co_return panel.Lock();
}

// Tells the manager's own listeners first, then the adapter's, among them the authority that stops
// the run count.
void DovOzozOfferManager::InvokeItemBought(store::GSStoreItem& item) {
  onItemBought.RaiseGuarded(item);
  if (controller) controller->OnItemBought.RaiseGuarded();
}

Promise<> DovOzozOfferFiller::Init(Handle<DovOzozOfferManager> manager,
                                   List<store::GSStoreWrapper> items,
                                   Handle<store::StoreItemFactory> storeFactory) {
  const auto log = ServiceLocator::Log();
  log->Debug("Init popcorn with manager: {0} and items n:{1}", bool(manager), items.Count());
  _popup_ready = false;
  // A call without a manager keeps the one set before.
  if (manager) _manager = manager;
  storeFactory_ = storeFactory;
  items_ = items;
  instances.Clear();
  List<Task<>> loads;
  // Entries join instances as their loads finish, so their order may differ from that of items.
  // The click and purchase code therefore matches by id, not by position.
  for (const auto& item : items) loads.Add(AddEntry(item));
  co_await AwaitEntries(std::move(loads));
  log->Verbose("All buttons instatiated");
  // The first offer's expiration is shown for the whole group.
  if (items.Count() > 0) ShowValidity(items[0]);
  _popup_ready = true;
}

// Only logs, because the entries and the validity text come from Init, which is given the items.
void DovOzozOfferFiller::Fill() { ServiceLocator::Log()->Debug("Filling OnEnter"); }

Task<> DovOzozOfferFiller::AddEntry(store::GSStoreWrapper item) {
  const auto log = ServiceLocator::Log();
  log->Debug("Create store item with factory null? {0}", !storeFactory_);
  const auto view = co_await MakePopcornEntry(storeFactory_, offerContainer, item);
  log->Debug("Adding store item {0} to container {1}", item.purchasableInstance.id,
             offerContainer.Name());
  instances.Add(view);
  // Subscribed only once the view exists and is listed in instances, where Buy looks for it after
  // the purchase.
  view->ItemClicked.Subscribe(this, &DovOzozOfferFiller::OnItemClicked);
}

void DovOzozOfferFiller::ShowValidity(const store::GSStoreWrapper& first) {
  if (!timerText || !first.config) return;
  // The offer is no longer sold at its expiration: the day shown is the last one it is.
  const DateTime end = ui::LastDayOf(first.config->Expiration().ToUniversalTime()).ToLocalTime();
  ShowTranslated(*timerText,
                 Translation::Formed(
                     {kNoOwner, [end] {
                        return Format(Culture::Current(),
                                      store::PhraseOr("DovOzoz_Validity_newFormat", "{0:d}"), end);
                      }}));
}

void DovOzozOfferFiller::OnItemClicked(store::GSStoreItem& sender) {
  for (const auto& item : items_) {
    // Offers without a config are skipped, so Buy can read item.config without a check. The first
    // offer with the same id is bought and the search ends.
    if (item.config && sender.config && item.config->_id == sender.config->_id) {
      ServiceLocator::Log()->Debug("Clicked item {0}", item.config->_id);
      Buy(item, sender.buyPrice).Forget();
      return;
    }
  }
}

Task<> DovOzozOfferFiller::Buy(store::GSStoreWrapper item, Node button) {
  // Held in a local for the whole task, so the button stays covered until the purchase has ended,
  // whether it succeeded or failed.
  const auto cover = LoadingCover::On(std::move(button));
  const auto purchaser = GetNode().GetInChildren<store::ProductOrVirtualGoodPurchaser>();
  const auto outcome = co_await Settled(BuyOffer(purchaser, item));
  if (!outcome) {
    store::LogPurchaseFailure(outcome.Error());
    // A tap made while the popup still came in fails before it is in: it goes once it is.
    ServiceLocator::Navigator()->BackFrom(kDovOzozOfferProxy).Forget();
    co_return;
  }
  for (const auto& view : instances) {
    // Handles are checked because a view may have gone while the purchase ran.
    if (!view || !view->config || view->config->_id != item.config->_id) continue;
    // Listeners get the entry before it is bound again, so they still see it as it was sold.
    if (_manager) _manager->InvokeItemBought(*view);
    Rebind(*view);
    view->FillUI();
  }
  ServiceLocator::Log()->Debug("Purchase done");
}

Promise<> DovOzozOfferPopup::OnEnter() {
  _shown = true;
  co_await AnimatedNavPanel::OnEnter();
}

void DovOzozOfferPopup::Init(Handle<DovOzozOfferManager> manager) {
  _popup_ready = false;
  ServiceLocator::Log()->Debug("Init with manager: {0}", bool(manager));
  // As in the newer filler, a missing manager leaves the earlier one in place.
  if (manager) _manager = manager;
  instances.Clear();
}

Promise<> DovOzozOfferPopup::Fill(List<store::GSStoreWrapper> items) {
  items_ = items;
  List<Task<>> loads;
  for (const auto& item : items) loads.Add(AddEntry(item));
  co_await AwaitEntries(std::move(loads));
  ServiceLocator::Log()->Verbose("All buttons instatiated");
  if (timer && items.Count() > 0) {
    // A group that has already ended is refused here, and so is the popup: an offer past its end
    // is not sold.
    const DateTime end = TreskKorvexUnifiedSpecialOffersService::GetOfferExpiration({items[0]});
    // Throws only when the end has passed: for an end at 12:00, a clock at 12:00 goes on and one
    // at 12:01 is refused. A popup without a timer skips this test.
    if (end < timer->GetNow()) throw ArgumentError("date must be greater that now");
    timer->Initialize(end);
    timer->StartTimer();
  }
  _popup_ready = true;
}

Task<> DovOzozOfferPopup::AddEntry(store::GSStoreWrapper item) {
  // The last argument marks the entry as an older one, so its flag depends on the instance's
  // remaining count.
  const auto view = co_await MakePopcornEntry(storeFactory, offerContainer, item, true);
  ServiceLocator::Log()->Debug("Adding store item {0}", item.purchasableInstance.id);
  instances.Add(view);
  view->ItemClicked.Subscribe(this, &DovOzozOfferPopup::OnItemClicked);
}

void DovOzozOfferPopup::OnItemClicked(store::GSStoreItem& sender) {
  for (const auto& item : items_) {
    // Older entries are matched by purchasable id instead of config id. The view is then looked up
    // by address, to give Buy a handle it can test after its waits.
    if (item.purchasableInstance.id != sender.purchasingInstance.id) continue;
    ServiceLocator::Log()->Debug("Clicked item {0}", item.purchasableInstance.id);
    for (const auto& view : instances) {
      if (view.Get() == &sender) Buy(view, item).Forget();
    }
    return;
  }
}

Task<> DovOzozOfferPopup::Buy(Handle<store::GSStoreItem> entry, store::GSStoreWrapper item) {
  const auto cover = LoadingCover::On(entry ? entry->buyPrice : Node());
  const auto outcome = co_await Settled(BuyOffer(purchaser, item));
  // A failure is shown on the entry itself and the popup stays open, whereas the newer popup goes
  // back.
  if (!outcome) {
    if (entry) entry->OnPurchaseFailure(outcome.Error());
    // A declined payment has been told by the store: a warning.
    store::LogPurchaseFailure(outcome.Error());
    co_return;
  }
  // The offer containers are updated before the entry is bound again. This is one more wait, so
  // the entry is checked after it.
  if (const auto purchasing = store::Purchasing()) co_await purchasing->UpdateOfferContainers();
  ServiceLocator::Log()->Debug("Purchase done");
  if (!entry) co_return;
  if (_manager) _manager->InvokeItemBought(*entry);
  Rebind(*entry);
  entry->FillUI();
  entry->OnPurchaseSuccess();
}

}  // namespace tresk::monetization
