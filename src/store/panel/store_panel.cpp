/*
 * Fills the store page from the purchasing service's lists, and runs its purchases, restores and
 * scrolling. A load event only leaves a flag, which Update turns into a rebuild: the emoji and
 * celebration stores are awaited, then the controller sorts the entries into fixed slots and
 * created views. The items map, keyed by purchasable id, leads from a tapped view back to its
 * entry, so only what is in it can be bought. The filled flag holds back unforced rebuilds and
 * lets waiting scrolls start, while buying_ puts rebuilds off until a purchase has been answered.
 */
#include "store/panel/store_panel.h"

#include <algorithm>

#include "app/app_initializer.h"
#include "chat/operations/chat_operations.h"
#include "chat/packs/chat_views.h"
#include "cloud/i_user_manager.h"
#include "data/config/config_service.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/currency/currency.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/celebrations/tresk_animation_manager.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/device_services.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/currency/not_enough.h"
#include "store/panel/gift_shop_access.h"
#include "store/panel/store_controller_proxy.h"
#include "store/panel/store_sections.h"
#include "store/views/gs_store_confirm.h"
#include "store/views/gs_store_item.h"
#include "store/views/gs_store_item_extras.h"
#include "store/views/store_entry_templates.h"
#include "ui/kit/labels.h"

namespace tresk::store {
namespace {

constexpr std::string_view kLootBoxesPath = "v1/documents/loot-boxes/tresk/index.html";

/// The created view to scroll to at the next entry, which every page of the run shares.
struct NewItemState {
  // MarkNewItems sets it only while it is empty, and Update clears it when a scroll ends.
  Handle<GSStoreItem> newItem;
};
const Static<NewItemState> shared;

/// The first currency that the player cannot pay of an entry's costs.
Optional<data::CurrencyType> Lacking(const PurchasableInstance& purchasable) {
  // Without an inventory nothing counts as lacking, and the purchase goes on to the service. A
  // balance equal to the cost is enough: 50 held against a cost of 50 passes, 49 returns that
  // currency. Costs that are no currency are skipped.
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  if (!inventory) return {};
  for (const auto& cost : purchasable.costs) {
    if (!PaymentAmountExtensions::IsCurrency(cost)) continue;
    if (inventory->GetCurrency(cost.id) < cost.amount) return data::Currency(cost).type;
  }
  return {};
}

int ActiveChildren(const Node& container) {
  int count = 0;
  // Reads each child's own flag, so active cards still count while a parent of theirs is hidden.
  for (const Node& child : container.ChildrenView()) count += child.ActiveSelf() ? 1 : 0;
  return count;
}

/// A local entry sold out until its next renewal keeps its slot, with its bought look.
bool RenewsLater(const GSStoreWrapper& entry) {
  // With limit 1, remaining 0 and an expire value the slot stays. The same entry with an empty
  // expire is sold out for good, and its slot hides.
  return entry.config && entry.config->local && !entry.purchasableInstance.expire.empty() &&
         entry.purchasableInstance.limit >= 1 && entry.purchasableInstance.remaining == 0;
}

}  // namespace

void StorePanelFiller::Inject(Container& container) {
  // Either factory may be missing. The page then creates no views, or opens no confirm popup,
  // while its fixed slots are still bound.
  storeItemFactory = container.TryResolve<StoreItemFactory>();
  storeConfirmFactory = container.TryResolve<StoreConfirmFactory>();
}

void StorePanelFiller::Awake() {
  // The page has no restore button until the configuration offers one.
  if (restoreContainer) restoreContainer.SetActive(false);
  LoadTreskAnimations().Forget();
  // Every open-app loads the store again, and the page is rebuilt from it, also one that came
  // while the store was closed.
  if (const auto starter = ServiceLocator::AppInitializer()) {
    // Rebuilds nothing by itself: it lets the next load past the check in PostStoreLoad, even an
    // unforced one.
    starter->OpenAppDone.Subscribe(this, [this] { filled = false; });
  }
}

Promise<> StorePanelFiller::LoadTreskAnimations() {
  if (!treskAnimationBackGround) co_return;
  // A failed load ends here without an error for the caller. The ready flag is then not set, and a
  // tap on the preview is answered by a toast.
  const auto loaded = co_await Settled(
      match::TreskAnimationManager::LoadTreskAnimator(treskAnimationBackGround.Parent()));
  if (!loaded || !loaded.Value()) co_return;
  customTreskAnimator = loaded.Value();
  treskAnimationReady = true;
}

// Each subscription made here is dropped in OnDisable, so one added here needs its counterpart
// there.
void StorePanelFiller::OnEnable() {
  auto& proxy = Shared<StoreControllerProxy>();
  proxy.OnRefreshUI.Subscribe(this, &StorePanelFiller::RefreshItemsUIs);
  proxy.OnSeasonPassBought.Subscribe(this, &StorePanelFiller::FillSeasonPassArea);
  proxy.OnVideoWatched.Subscribe(this, &StorePanelFiller::FillFreeChestArea);
  proxy.OnPiggyBroke.Subscribe(this, &StorePanelFiller::FillPiggyArea);
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserDataChanged.Subscribe(
        this, [this](const data::UserChangedEventArgs&) { OnUserDataChanged(); });
  }
}

// Also cancels the load subscriptions, which Fill makes and not OnEnable: a page that is enabled
// again hears of loads only after its next Fill.
void StorePanelFiller::OnDisable() {
  auto& proxy = Shared<StoreControllerProxy>();
  proxy.OnRefreshUI.Unsubscribe(*this);
  proxy.OnSeasonPassBought.Unsubscribe(*this);
  proxy.OnVideoWatched.Unsubscribe(*this);
  proxy.OnPiggyBroke.Unsubscribe(*this);
  if (const auto users = ServiceLocator::UserManager()) users->OnUserDataChanged.Unsubscribe(*this);
  itemsLoaded_.Cancel();
  offersLoaded_.Cancel();
}

void StorePanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  for (const WhileStoreShown& feature : Registry<WhileStoreShown>::All()) {
    // A feature may give only one of its two functions; OnExit treats left the same way.
    if (feature.shown) feature.shown();
  }
  const auto remote = Services::GetIfRegistered<data::ITreskKorvexConfig>();
  const auto store = remote ? remote->SyncStoreConfig() : nullptr;
  const int days = store ? store->purchaseDisableAds : 0;
  if (adsDisabledText) {
    // Shown from one day up. Without a configuration days is 0, and the line stays hidden.
    adsDisabledText->GetNode().SetActive(days >= 1);
    adsDisabledText->SetText(
        Format(Localization::TextOr("StoreAdsDisabledAfterPurchase",
                                    "Niente pubblicità per {0} giorni dopo un acquisto"),
               days));
  }
  if (restoreContainer) restoreContainer.SetActive(store && store->restorePurchase.show);

  // The old subscriptions are cancelled first, so that a repeated Fill still holds one of each
  // kind. An error here is logged, and the rest of the page is filled all the same.
  try {
    itemsLoaded_.Cancel();
    offersLoaded_.Cancel();
    if (const auto purchasing = Purchasing()) {
      itemsLoaded_ = purchasing->SubscribeItemsLoaded({this, &StorePanelFiller::OnLoaded});
      offersLoaded_ = purchasing->SubscribeOffersLoaded({this, &StorePanelFiller::OnLoaded});
    }
  } catch (const Error& error) {
    ServiceLocator::Log()->LogException(error);
  }
  // 1 is the top of the page and 0 its bottom.
  if (scroll) scroll->SetVerticalNormalizedPosition(1);
  OnUserDataChanged();
  FillSeasonPassArea(true);
  FillFreeChestArea();
  FillPiggyArea();
  RefreshItemsUIs();
  // Must come before the navigation parameters are read below, since the gift shop is scrolled to
  // only if it is active by then.
  if (giftShop) {
    giftShop.SetActive(GiftShopVisible());
  }
  if (treskAnimationBackGround) treskAnimationBackGround.SetActive(false);

  // A new item has the first claim on the scroll, ahead of what the navigation parameters ask for.
  // The scroll starts after 0.2 seconds.
  if (shared->newItem && GetNode().ActiveInHierarchy()) {
    SetScrollPosition(shared->newItem->GetNode(), 0.2f);
    return;
  }
  // Badges last until the first entry that has no new item to scroll to.
  if (!newItemObjects.IsEmpty()) {
    for (const Node& badge : newItemObjects) {
      if (badge) badge.Destroy();
    }
    newItemObjects.Clear();
    return;
  }
  Node target;
  if (const auto wrapper = context.As<navigation::NavigationParametersWrapper>()) {
    if (const auto lacking = wrapper->Parameters.As<NotEnoughCurrencyData>()) {
      // Only coins and tokens have a place to scroll to, and only while it holds something; for
      // another currency the page stays at its top.
      if (lacking->type == data::CurrencyType::Coins && coins.ChildCount() >= 1) {
        target = coins;
      } else if (lacking->type == data::CurrencyType::Tokens && tokens.ChildCount() >= 1) {
        target = tokens;
      }
    }
    // The boosters' section shows only once the items have come, which a first opening waits for.
    if (wrapper->Parameters.As<BoosterNavParam>() && boostersSection) {
      ScrollWhenUnlocked(boostersSection).Forget();
      return;
    }
    if (wrapper->Parameters.As<GiftShopNavParam>() && giftShop && giftShop.ActiveSelf()) {
      ScrollWhenUnlocked(giftShop).Forget();
      return;
    }
  }
  if (target) ScrollWhenUnlocked(target.Parent()).Forget();
}

void StorePanelFiller::OnExit() {
  for (const WhileStoreShown& feature : Registry<WhileStoreShown>::All()) {
    if (feature.left) feature.left();
  }
}

Promise<> StorePanelFiller::ScrollWhenUnlocked(Node target) {
  // The page is laid out once it is filled; only then does the target keep its place.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [this] { return filled; });
  // What the scroll brings into view has its pictures drawn while the page comes in, so that none
  // of its frames waits for one.
  if (scrollContent) Renderer::ForeseeScrolled(scrollContent);
  // Starts the scroll only when no navigation runs; a missing navigator counts as none running.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [] {
    const auto navigator = ServiceLocator::Navigator();
    return !(navigator && navigator->IsNavigating());
  });
  // A section that the loaded items leave hidden has nothing to show.
  if (target && target.ActiveSelf()) SetScrollPosition(target, 0);
}

void StorePanelFiller::FillSeasonPassArea(bool) {
  // The season pass's area, hung on the page by the pass itself, follows the pass on its own; the
  // page lays itself out again for it.
  Layout::MarkDirty(GetNode());
}

void StorePanelFiller::FillFreeChestArea() {
  // Runs at each Fill and again when the proxy tells of a watched video. Without a filler it does
  // nothing.
  if (freeChestFiller) freeChestFiller();
}

void StorePanelFiller::FillPiggyArea() {
  if (piggyFiller) piggyFiller();
}

// A club's boosters, and no heading over an empty section while none is on sale.
void StorePanelFiller::OnUserDataChanged() {
  // Counts the cards as they stand, so PostStoreLoad calls this again once the booster slots are
  // filled.
  const auto user = data::CurrentUser();
  if (boostersSection)
    boostersSection.SetActive(user && user->HasTeam() && ActiveChildren(boosters) > 0);
}

void StorePanelFiller::OnLoaded(const GSStoreControllerItemsLoadedEventArgs& e) {
  // Both lists come in together; one load serves them.
  pendingLoad_ = true;
  // Added up, not overwritten: a forced load followed by an unforced one before the next Update
  // must stay forced.
  pendingForce_ |= e.forceRefresh;
}

List<GSStoreWrapper> StorePanelFiller::LoadedEntries() const {
  const auto purchasing = Purchasing();
  if (!purchasing) return {};
  List<GSStoreWrapper> entries = purchasing->storeItems;
  // An id in both lists is taken once, from the store items: a, b there and b, c among the offers
  // give a, b, c.
  for (const auto& offer : purchasing->offerItems) {
    if (!entries.Any([&](const GSStoreWrapper& entry) {
          return entry.purchasableInstance.id == offer.purchasableInstance.id;
        })) {
      entries.Add(offer);
    }
  }
  return entries;
}

void StorePanelFiller::Store_ItemsLoaded(const GSStoreControllerItemsLoadedEventArgs& e) {
  LoadStore(e.items, e.forceRefresh).Forget();
}

Task<> StorePanelFiller::LoadStore(List<GSStoreWrapper> entries, bool forceRefresh) {
  // Both stores are asked at once.
  const auto emojis = chat::GetEmojiStore();
  const auto celebrations = chat::TreskAnimation_GetStoreData();
  const auto emojiStore = co_await Settled(emojis);
  const auto celebrationStore = co_await Settled(celebrations);
  // One failed store ends the whole load before anything is touched: the page keeps its views, and
  // filled stays as it was. The values below may be read only because both errors are ruled out
  // here.
  for (const auto& error : {emojiStore.Error(), celebrationStore.Error()}) {
    if (!error) continue;
    ServiceLocator::Log()->LogException(error);
    co_return;
  }
  List<std::string> filter = emojiStore.Value().store;
  // The celebration's id joins the filter only when its store sets confirm.
  if (celebrationStore.Value().confirm) filter.Add(celebrationStore.Value().store);
  PostStoreLoad(entries, forceRefresh, filter);
}

void StorePanelFiller::Update() {
  // A purchase on its way keeps the cards as they are, its wait on the Buy tapped: the grant's push
  // of the entry, sold out, would turn that card to its bought look and hide the wait with its Buy.
  // The page is rebuilt once the purchase is told.
  if (pendingLoad_ && !buying_) {
    pendingLoad_ = false;
    // The entries are read now, not when the event came, so several events before this frame make
    // one load of the latest lists. The exchange takes the force flag and clears it, so that it
    // does not carry over to a later load.
    Store_ItemsLoaded({LoadedEntries(), std::exchange(pendingForce_, false)});
  }
  if (!scrolling_) return;
  if (scrollWait_ > 0) {
    scrollWait_ -= Clock::DeltaTime();
    return;
  }
  // A rebuild during the scroll can destroy the target. The scroll is then given up, and the new
  // item forgotten with it.
  if (!scrollTarget_ || !scroll) {
    scrolling_ = false;
    shared->newItem = {};
    return;
  }
  const Node viewport = scroll->viewport ? scroll->viewport : scroll->GetNode();
  // The distance from the view's middle to the target's, in the viewport's own units. It is
  // negative while the target lies below the middle, and at 0 or more there is no need to go
  // further down.
  const float y =
      viewport.WorldToLocal(scrollTarget_.WorldRect().Center()).y - viewport.LocalRect().Center().y;
  bool stop = y >= 0;
  if (!stop) {
    // Two page lengths a second, so the whole way from 1 to 0 takes half a second; a frame of 0.02
    // seconds moves it by 0.04.
    scrollPosition_ -= 2 * Clock::DeltaTime();
    stop = scrollPosition_ < 0 || scrollPosition_ > 1;
    if (!stop) {
      scroll->SetVerticalNormalizedPosition(scrollPosition_);
      // Within 50 units counts as arrived. Since y was measured before this step, the final place
      // is worked out again below.
      stop = y > -50 && y < 50;
    }
  }
  if (!stop) return;
  scrolling_ = false;
  // A step of a long page lands near the middle, or past it: the target is brought to it.
  const float range = scroll->ContentBounds().height - scroll->ViewBounds().height;
  const Rect world = scrollTarget_.WorldRect();
  const Rect place =
      Rect::FromMinMax(viewport.WorldToLocal(world.Min()), viewport.WorldToLocal(world.Max()));
  const Rect view = viewport.LocalRect();
  // A target taller than the view shows its top, heading and all.
  const float off =
      place.height > view.height ? place.YMax() - view.YMax() : place.Center().y - view.Center().y;
  // The position spans the content less the view: content of 3000 in a view of 1000 gives a range
  // of 2000, so a target 200 below the middle has off = -200 and lowers the position by 0.1. A
  // page that fits its view has no range, and there is nothing to divide by.
  if (range > 0) {
    scroll->SetVerticalNormalizedPosition(scroll->VerticalNormalizedPosition() + off / range);
  }
  // A target near either end cannot reach the middle, and the page stops at its edge: 1.05 becomes
  // 1.
  scroll->SetVerticalNormalizedPosition(std::clamp(scroll->VerticalNormalizedPosition(), 0.f, 1.f));
  shared->newItem = {};
}

// Only notes the target; Update does the moving. A second call replaces the first and begins
// again.
void StorePanelFiller::SetScrollPosition(Node itemToCenter, float waitTime) {
  ServiceLocator::Log()->Verbose("center on {0}", itemToCenter ? itemToCenter.Name() : "");
  scrollTarget_ = itemToCenter;
  scrollWait_ = waitTime;
  // Update counts down from here without asking the page where it stands, so each scroll runs from
  // the top.
  scrollPosition_ = 1;
  scrolling_ = true;
}

void StorePanelFiller::Bind(GSStoreItem& view, GSStoreWrapper& entry) {
  view.Bind(entry);
  view.FillUI();
  // Slots live on through rebuilds and are bound again each time. Without this, a tap after the
  // second load would call OnItemClicked twice.
  view.RemoveAllListenersItemClicked();
  view.ItemClicked.Subscribe(this, &StorePanelFiller::OnItemClicked);
}

void StorePanelFiller::PostStoreLoad(const List<GSStoreWrapper>& entries, bool forceRefresh,
                                     const List<std::string>& localObjectFilter) {
  ServiceLocator::Log()->Verbose("[STORE][UI] Items Loaded, already filled {0}", filled);
  // Unforced loads fill the page once, until OpenAppDone clears the flag.
  if (filled && !forceRefresh) return;
  // Update has already checked this, but a purchase can start while LoadStore awaits the two
  // stores.
  if (buying_) {
    // A load asked before the tap: done again from the entries as they stand once it is told.
    pendingLoad_ = true;
    pendingForce_ |= forceRefresh;
    return;
  }
  // Comes first, as the steps below all read the lists that the controller makes here.
  controller.ProcessItems(entries, localObjectFilter);
  // Gone at once, so that the sections count only the new views.
  for (const auto& view : itemInstances) {
    if (view) view->GetNode().DestroyNow();
  }
  itemInstances.Clear();
  items.Clear();
  BindLocalSlots(entries);

  const auto factory = storeItemFactory;
  for (const auto& available : controller.AvailableItems()) {
    ServiceLocator::Log()->Verbose("[STORE][UI] {0}", available.purchasableInstance.id);
    Node container;
    // The first tag in this order decides: an entry with both "Top" and "Offers" goes to the
    // page's own content, not among the offers.
    for (const auto& [tag, target] : {std::pair{"Phrases", phrases},
                                      {"Emoticons", emoticons},
                                      {"BoosterDivision", boosters},
                                      {"Top", scrollContent},
                                      {"Offers", offers}}) {
      if (available.HasTag(tag)) {
        container = target;
        break;
      }
    }
    if (!container || !available.item || !factory) continue;
    items.Set(available.purchasableInstance.id, available);
    const auto view = factory->Create(available, container);
    if (!view) continue;
    itemInstances.Add(view);
    // Each top entry is put before the ones already there, so the last comes out uppermost: A,
    // then B, shows B above A.
    if (container == scrollContent) view->GetNode().SetAsFirstSibling();
    view->RemoveAllListenersItemClicked();
    view->ItemClicked.Subscribe(this, &StorePanelFiller::OnItemClicked);
  }
  FillEmojiSlots();
  FillTreskAnimationSlot();
  FillBoosterSlots();
  OnUserDataChanged();
  if (emoticonsSection) emoticonsSection.SetActive(!controller.EmojiWrappers().IsEmpty());
  // One phrase pack or one offer alone makes no section.
  if (phrasesSection) phrasesSection.SetActive(ActiveChildren(phrases) >= 2);
  if (offersSection) offersSection.SetActive(ActiveChildren(offers) >= 2);
  MarkNewItems();
  // Set last, because ScrollWhenUnlocked waits for it and then needs the sections shown or hidden
  // as they will stay.
  filled = true;
}

void StorePanelFiller::BindLocalSlots(const List<GSStoreWrapper>& entries) {
  List<std::string> bound;
  for (auto entry : controller.LocalWrappers()) {
    const std::string& id = entry.purchasableInstance.id;
    ServiceLocator::Log()->Verbose("[STORE][UI] local {0}", id);
    const int at =
        localItems.FindIndex([&](const LocalGSStoreItem& slot) { return slot.id == id; });
    if (at >= 0 && localItems[at].item) {
      // The slot's own confirm replaces the entry's. It has to be in place before the entry goes
      // into items, where OnItemClicked looks for it.
      if (localItems[at].confirm) entry.confirm = localItems[at].confirm;
      Bind(*localItems[at].item, entry);
      localItems[at].item->GetNode().SetActive(true);
      bound.Add(id);
    }
    // Also done for an entry that has no slot, so that its id can still be found.
    items.Set(id, entry);
  }
  // A slot whose entry is sold out until it renews shows it bought; any other empty slot hides.
  for (const auto& slot : localItems) {
    if (!slot.item || bound.Contains(slot.id)) continue;
    const int at = entries.FindIndex([&](const GSStoreWrapper& entry) {
      return entry.purchasableInstance.id == slot.id && RenewsLater(entry);
    });
    if (at < 0) {
      slot.item->GetNode().SetActive(false);
      continue;
    }
    GSStoreWrapper entry = entries[at];
    Bind(*slot.item, entry);
    slot.item->GetNode().SetActive(true);
    items.Set(slot.id, entry);
  }
}

void StorePanelFiller::FillEmojiSlots() {
  // All are hidden first, so that slots left over from a longer list do not stay: two packs in
  // four slots leave the last two hidden.
  for (const auto& slot : emojiItems) {
    if (slot.item) slot.item->GetNode().SetActive(false);
  }
  int index = 0;
  for (auto entry : controller.EmojiWrappers()) {
    // Packs take the slots by position. Those beyond the last slot get no view but still enter
    // items.
    if (index < emojiItems.Count()) {
      const auto& slot = emojiItems[index];
      if (slot.confirm) entry.confirm = slot.confirm;
      if (slot.item) Bind(*slot.item, entry);
      if (slot.emojiFiller) {
        // 0 stands for no emoji, and the filler then keeps the id it had.
        if (const int emoji = FirstEmojiOfPack(entry.purchasableInstance.id)) {
          slot.emojiFiller->id = emoji;
        }
      }
      if (slot.item) slot.item->GetNode().SetActive(true);
    }
    items.Set(entry.purchasableInstance.id, entry);
    ServiceLocator::Log()->Verbose("GOT EMOJI WRAPPER {0}",
                                   entry.config ? entry.config->_id : std::string());
    ++index;
  }
}

void StorePanelFiller::FillTreskAnimationSlot() {
  const auto& wrappers = controller.TreskAnimationWrappers();
  if (wrappers.IsEmpty()) {
    if (treskAnimations) treskAnimations.SetActive(false);
    return;
  }
  // The page has one slot for these, so only the first entry is shown.
  GSStoreWrapper entry = wrappers[0];
  entry.confirm = treskAnimationStoreConfirm;
  if (treskAnimationStoreItem) Bind(*treskAnimationStoreItem, entry);
  // Kept for the preview, which picks its animation by it and does nothing while it is negative.
  currentTreskAnimationId = Shared<match::TreskAnimationManager>().GetTreskIdFromPurchasableId(
      entry.purchasableInstance.id);
  items.Set(entry.purchasableInstance.id, entry);
  if (treskAnimations) treskAnimations.SetActive(true);
}

void StorePanelFiller::FillBoosterSlots() {
  int index = 0;
  for (auto entry : controller.BoosterWrappers()) {
    items.Set(entry.purchasableInstance.id, entry);
    ServiceLocator::Log()->Verbose("GOT BOOSTER WRAPPER {0}",
                                   entry.config ? entry.config->_id : std::string());
    // With three slots, entries from the fourth on are only put into items.
    if (index++ >= boosterItems.Count()) continue;
    for (const auto& slot : boosterItems) {
      // Unlike the emoji packs, boosters go to the slot that carries their id, whatever their
      // position.
      if (slot.id != entry.purchasableInstance.id) continue;
      if (slot.confirm) entry.confirm = slot.confirm;
      if (slot.item) Bind(*slot.item, entry);
      if (slot.fillBooster) slot.fillBooster(entry.purchasableInstance.id);
      if (slot.flag) slot.flag.SetActive(entry.config && entry.config->flagged);
      if (slot.item) slot.item->GetNode().SetActive(true);
      // Put in again, because the slot may have changed the entry's confirm since the first time.
      items.Set(entry.purchasableInstance.id, entry);
    }
  }
}

void StorePanelFiller::MarkNewItems() {
  List<std::string> ids;
  for (const auto& view : itemInstances) {
    if (view) ids.Add(view->purchasingInstance.id);
  }
  // Without a stored list, as on a first run, nothing counts as new; otherwise the whole store
  // would be badged.
  if (Preferences::HasKey(STORE_NEW_ITEMS_KEY)) {
    const List<std::string> seen = Split(Preferences::GetString(STORE_NEW_ITEMS_KEY), ',');
    newItemObjects.Clear();
    // Goes backwards, so of several new views the one created last becomes the scroll target,
    // unless an earlier one still waits.
    for (int i = itemInstances.Count() - 1; i >= 0; --i) {
      const auto& view = itemInstances[i];
      if (!view || seen.Contains(view->purchasingInstance.id)) continue;
      if (!shared->newItem) shared->newItem = view;
      ServiceLocator::Log()->Info("Found new item: {0}", view->purchasingInstance.id);
      // Views placed straight in the page's content get no badge, though they can be the scroll
      // target.
      if (view->GetNode().Parent() != scrollContent && newItemBadge) {
        newItemObjects.Add(Instantiate(newItemBadge, view->GetNode(), "New"));
      }
    }
  }
  // Written after the comparison and holding only what is shown now. With "a,b" stored and a, c
  // shown, c is new and "a,c" is kept; should b return, it counts as new again.
  Preferences::SetString(STORE_NEW_ITEMS_KEY, Join(",", ids));
}

void StorePanelFiller::RefreshItemsUIs() {
  const DateTime now = DateTime::UtcNow();
  // Goes over the created views only. One whose time is up, to the very moment, is destroyed and
  // leaves the list in the same pass; the others are redrawn.
  itemInstances.RemoveAll([now](const Handle<GSStoreItem>& view) {
    if (!view) return true;
    const auto& config = view->config;
    if (config && !config->expiration.empty() && now >= config->Expiration().ToUniversalTime()) {
      view->GetNode().Destroy();
      return true;
    }
    view->FillUI();
    return false;
  });
}

void StorePanelFiller::OnItemClicked(GSStoreItem& sender) {
  const std::string id = sender.purchasingInstance.id;
  ServiceLocator::Log()->Verbose("Item clicked {0}", id);
  const GSStoreWrapper* entry = items.Find(id);
  if (!entry) return;
  // With a confirm, the tap only opens the popup, and the purchase starts from the popup's own
  // click in OnConfirmClicked.
  if (entry->confirm) {
    OpenConfirmPopup(*entry);
    return;
  }
  Purchase(id).Forget();
}

void StorePanelFiller::OpenConfirmPopup(const GSStoreWrapper& entry) {
  const auto factory = storeConfirmFactory;
  if (!factory) return;
  if (const auto confirm = factory->Create(entry, confirmParent)) {
    confirm->ItemClicked.Subscribe(this, &StorePanelFiller::OnConfirmClicked);
  }
}

void StorePanelFiller::OnConfirmClicked(GSStoreConfirm& sender) {
  Purchase(sender.purchasingInstance.id).Forget();
}

Node StorePanelFiller::BuyButtonOf(const std::string& id) const {
  // The page's own slots, its sections' cards and the offers alike.
  for (const auto& view : GetNode().GetAllInChildren<GSStoreItem>()) {
    // An entry can have more than one view, so the first whose Buy is really visible is taken.
    if (view && view->purchasingInstance.id == id && view->buyPrice &&
        view->buyPrice.ActiveInHierarchy()) {
      return view->buyPrice;
    }
  }
  return {};
}

Promise<> StorePanelFiller::Purchase(std::string shortCode) {
  const auto purchasing = Purchasing();
  const GSStoreWrapper* found = items.Find(shortCode);
  // One purchase at a time: a tap while another is on its way does nothing.
  if (!purchasing || buying_) co_return;
  if (!found) {
    // Nothing to buy: it fails at once, as the service would.
    kit::ShowToast("PurchaseFailed");
    co_return;
  }
  // A copy, since the rebuild after the purchase clears items while the entry is still needed to
  // the end; found must not be used after a wait.
  const GSStoreWrapper entry = *found;
  if (const auto lacking = Lacking(entry.purchasableInstance)) {
    // A tap while a screen is still coming in opens nothing.
    const auto navigator = ServiceLocator::Navigator();
    if (navigator && !navigator->IsNavigating()) {
      co_await Settled(OpenNotEnoughPopup(*lacking));
    }
    co_return;
  }
  // Sold out until it renews: a tap buys nothing.
  if (!entry.purchasableInstance.IsAvailable()) co_return;
  buying_ = true;
  Optional<Outcome<CompletePurchaseResponse>> outcome;
  {
    // The wait shows on the card's own Buy, clear of the cards' words and pictures.
    const auto cover = LoadingCover::On(BuyButtonOf(entry.purchasableInstance.id));
    // Clears the flag however the block is left, and before the reload below, which PostStoreLoad
    // would put off while it is set.
    const ScopeGuard done([this] { buying_ = false; });
    outcome = co_await Settled(purchasing->Purchase(entry));
  }
  // Both must hold: the call came back without an error, and its transaction succeeded. A refusal
  // that raises no error is a failure too.
  const bool bought = *outcome && outcome->Value().transactionResult.success;
  if (!*outcome) ServiceLocator::Log()->LogException(outcome->Error());
  if (bought) ServiceLocator::Log()->Verbose("Purchase done");
  kit::ShowToast(bought ? "PurchaseDone" : "PurchaseFailed");
  if (entry.purchasableInstance.limit > 0) {
    // A capped entry is read again, and the page rebuilt from the new list.
    const auto reread = co_await Settled(
        purchasing->UpdatePurchasable(entry.purchasableInstance.id, entry.HasTag("Offers")));
    // The server lists no purchasable that is sold out for good: the answer's view of it stands.
    if (!reread) ServiceLocator::Log()->Warning("[STORE][UI] {0}", reread.Error().Message());
    // Forced, because the page is already filled and would ignore the load otherwise. It runs
    // after a failed purchase as well.
    Store_ItemsLoaded({LoadedEntries(), true});
  } else {
    RefreshItemsUIs();
  }
  // Tells the created views only; the page's fixed slots are not in this list.
  for (const auto& view : itemInstances) {
    if (!view || view->purchasingInstance.id != entry.purchasableInstance.id) continue;
    if (bought) {
      view->OnPurchaseSuccess();
    } else {
      // An answer that merely lacks success brings no error of its own, so one is made for the
      // view.
      view->OnPurchaseFailure(*outcome ? ErrorPtr(InvalidOperationError("PurchaseFailed"))
                                       : outcome->Error());
    }
  }
}

void StorePanelFiller::RestorePurchases() {
  if (restoring) return;
  const auto purchasing = Purchasing();
  if (!purchasing) return;
  // Set before the restore starts, so a second tap returns at once; the guard in RestoreAsync
  // clears it on every way out.
  restoring = true;
  RestoreAsync().Forget();
}

Promise<> StorePanelFiller::RestoreAsync() {
  const ScopeGuard done([this] { restoring = false; });
  // Relies on RestorePurchases having found a purchaser, so it is to be started only from there.
  const auto answers = co_await Settled(Purchasing()->CheckPendingPurchases());
  if (!answers) {
    ServiceLocator::Log()->LogException(answers.Error());
    kit::ShowToast("RestorePurchasesError");
    co_return;
  }
  // Only a recovery that granted something restored a purchase.
  const bool restored =
      answers.Value().Any([](const CompletePurchaseResponse& answer) { return answer.Granted(); });
  kit::ShowToast(restored ? "RestoredPurchases" : "NoPurchasesToRestore");
}

void StorePanelFiller::OpenLootBoxesInfo() {
  const auto remote = Services::GetIfRegistered<data::ITreskKorvexConfig>();
  const auto links = remote ? remote->SyncLinksConfig() : nullptr;
  std::string url = links ? links->lootBoxes : std::string();
  // Used when the configuration is missing or its link is empty. The two parts are joined as they
  // are, so the setting has to end in a slash.
  if (url.empty()) url = Settings::Get("store.legalSite") + std::string(kLootBoxesPath);
  sdk::Links().Open(url);
}

void StorePanelFiller::OnClick_TreskAnimation_Preview() {
  if (!treskAnimationReady) {
    kit::ShowToast("VideoPanel_Retry");
    return;
  }
  if (currentTreskAnimationId < 0 || !customTreskAnimator) return;
  // Set before the trigger, so that the animator knows which animation to show when it fires.
  customTreskAnimator->SetInteger("Index", currentTreskAnimationId);
  customTreskAnimator->SetTrigger("Show");
  if (treskAnimationBackGround) treskAnimationBackGround.SetActive(true);
  HidePreviewLater().Forget();
}

Promise<> StorePanelFiller::HidePreviewLater() {
  // A fixed time, not tied to the animation's end: a longer animation needs a larger value here.
  constexpr double kPreviewSeconds = 1.6;
  co_await Delay(kPreviewSeconds);
  if (treskAnimationBackGround) treskAnimationBackGround.SetActive(false);
}

}  // namespace tresk::store
