/*
 * Runs the confirm step of a purchase, and the older controller that carries a purchase out. The
 * view reads the entry bound into it, writes the price and switches between its buy and bought
 * nodes; a tap raises its event and then destroys the view. The controller checks an entry, saves
 * the user before the sale and settles the change after it, and reports the outcome by a toast,
 * with an exception as well on failure.
 */
#include "store/views/gs_store_confirm.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/legacy/iap_manager.h"
#include "store/purchasing/korvex_iap_utils.h"
#include "store/views/gs_store_item_extras.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"

namespace tresk::store {

void GSStoreConfirm::OnEnable() {
  BaseBackButtonListener::OnEnable();
  // Cleared on each enable, so a view that is shown again is reported again.
  told_ = false;
}

void GSStoreConfirm::Update() {
  // Opened before it was bound, it tells the analytics once it knows its entry.
  if (told_ || purchasingInstance.id.empty()) return;
  // Set even when there is no analytics service, so the event is tried once per opening.
  told_ = true;
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_NavigationOpenelement(Format("Confirm_{0}", purchasingInstance.id));
  }
}

void GSStoreConfirm::FillUI() {
  // A product's price wins over a currency cost. With neither, the label keeps the text it had.
  if (product && price) {
    price->SetText(ProductMetadataExtensions::GetFormattedPriceString(*product));
  } else if (const auto cost = CurrencyCost(); cost && price) {
    price->SetText(ui::CoreMotraFormatter::FormatNumber(cost->value));
  }
  if (ServiceLocator::UserManager()) {
    const bool available = purchasingInstance.IsAvailable();
    if (buyButton) buyButton.SetActive(available);
    if (boughtButton) boughtButton.SetActive(!available);
  }
  const StoreEntryBinding& binding = *this;
  // Inactive children are included, so an extra whose node is hidden still gets the entry.
  for (const auto& extra : GetNode().GetAllInChildren<GSStoreItemExtra>(Inactive::Include)) {
    extra->FillUI(binding);
  }
}

void GSStoreConfirm::OnItemClicked() {
  if (ItemClicked.HasSubscribers()) ItemClicked.Raise(*this);
}

void GSStoreConfirm::OnClick() {
  // Subscribers run first, while the view still stands. They get it by reference, so a handler
  // copies out whatever the purchase needs later.
  OnItemClicked();
  Close();
}

void GSStoreConfirm::Close() {
  GetNode().Destroy();
  const auto navigator = ServiceLocator::Navigator();
  const auto analytics = ServiceLocator::Analytics();
  if (!navigator || !analytics) return;
  if (const std::string panel = navigator->CurrentPanel; !panel.empty()) {
    analytics->SendEvent_NavigationOpenelement(panel);
  }
}

Subscription GSStoreController::SubscribeItemsLoaded(
    Action<const GSStoreControllerItemsLoadedEventArgs&> handler) {
  // A late subscriber gets the present list at once, then hears of later loads as well.
  if (gotItems) handler.InvokeIfSet({items, false});
  return itemsLoaded_.Subscribe(handler);
}

Promise<> GSStoreController::Purchase(Optional<GSStoreWrapper> item) {
  if (!item) {
    kit::ShowToast("PurchaseFailed");
    throw InvalidOperationError("Trying to purchase null");
  }
  const auto user = data::CurrentUser();
  // The cap is checked just for "Dynamic" entries, and just when both the config and the user are
  // known; otherwise the purchase goes ahead.
  if (item->HasTag("Dynamic") && item->config && user && !item->config->CanBuy(*user)) {
    kit::ShowToast("PurchaseFailed");
    throw InvalidOperationError("Max quantity reached");
  }
  const auto users = ServiceLocator::UserManager();
  if (users) users->SaveUserBeforeDeltaOperation();
  // The older purchase layer has no purchaser any more: the game's purchasing service buys.
  const auto purchasing = Purchasing();
  if (!purchasing) {
    kit::ShowToast("PurchaseFailed");
    throw InvalidOperationError("Trying to purchase null or purchaser null");
  }
  // The entry was taken by value, so it outlives this wait. A failure comes back as a value, which
  // lets the toast show before the error is thrown on.
  const auto answer = co_await Settled(purchasing->Purchase(*item));
  if (!answer || !answer.Value().transactionResult.success) {
    kit::ShowToast("PurchaseFailed");
    if (!answer) answer.Error().Throw();
    throw InvalidOperationError("PurchaseFailed");
  }
  kit::ShowToast("PurchaseDone");
  if (users) users->AfterDeltaOperation(users->BeforeDeltaOperation());
}

Promise<bool> GSStoreController::Restore() {
  IAPManager older;
  return older.RestorePurchases();
}

}  // namespace tresk::store
