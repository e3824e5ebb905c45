/*
 * Compares the current user's amount of one good with a limit and switches a button and two
 * objects to match, on enabling and on later user changes.
 */
#include "store/purchasing/purchase_limiter.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"

namespace tresk::store {

void PurchaseLimiter::OnEnable() {
  const auto users = ServiceLocator::UserManager();
  if (!users) return;
  changes_ = users->OnUserChanged.Subscribe(this, &PurchaseLimiter::SetStatus);
  // The subscription reports only later changes, so the present user is shown here.
  if (const auto user = users->CurrentUser()) Show(*user);
}

void PurchaseLimiter::SetStatus(const data::UserChangedEventArgs& change) {
  if (change.newValue) Show(*change.newValue);
}

void PurchaseLimiter::Show(const data::TreskUser& user) {
  // The provider's code counts when there is one.
  const bool canBuy = user.GetCurrency(ShortCode()) < maxQuantity;
  if (purchaseButton) purchaseButton->SetInteractable(canBuy);
  if (canPurchase) canPurchase.SetActive(canBuy);
  if (cannotPurchase) cannotPurchase.SetActive(!canBuy);
}

}  // namespace tresk::store
