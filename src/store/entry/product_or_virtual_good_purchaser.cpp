/*
 * Turns a short code into a purchase and reports its result. The shared asset looks the code up in
 * the cached catalogue, checks that the player can pay, hands the purchase to the out-of-store
 * manager, and then raises events and sends analytics. The component wraps that asset for use on a
 * screen and raises its own events from the same outcome. Failures travel as errors, whose type
 * tells callers whether the player already knows.
 */
#include "store/entry/product_or_virtual_good_purchaser.h"

#include "analytics/analytics_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/text.h"
#include "platform/engine/scene/registry.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/out_of_store_iap_manager.h"
#include "store/entry/purchasable_instance_extensions.h"

namespace tresk::store {
namespace {

// Reads only what purchasing has cached; before the service exists, every code counts as unknown.
Optional<PurchasableInstance> Cached(const std::string& code) {
  const auto purchasing = Purchasing();
  return purchasing ? purchasing->GetPurchasableCached(code) : Optional<PurchasableInstance>();
}

/// The first currency of the price that the player cannot pay.
Optional<data::Currency> Unaffordable(const PurchasableInstance& purchasable) {
  // In-app purchases are paid through the platform, so there is no balance to compare. An empty
  // result means only that nothing was found lacking, as also when there is no current user.
  if (purchasable.IsIap() || !purchasable.IsCurrency()) return {};
  const auto user = data::CurrentUser();
  if (!user) return {};
  for (const auto& price : PurchasableInstanceExtensions::GetPaymentCurrencies(purchasable)) {
    if (!user->CheckCurrency(price)) return price;
  }
  return {};
}

/// A reward listed twice counts twice.
RewardMap RewardsOf(const CompletePurchaseResponse& answer) {
  RewardMap rewards;
  for (const auto& reward : answer.transactionResult.rewards) rewards[reward.id] += reward.amount;
  return rewards;
}

}  // namespace

void LogPurchaseFailure(const ErrorPtr& error) {
  // A refused or unaffordable purchase is a normal outcome and stays a warning. PurchaseException
  // is a different type and takes the other branch.
  if (error.As<PurchaseFailedError>()) {
    ServiceLocator::Log()->Warning("{0}", error.Message());
  } else {
    ServiceLocator::Log()->LogException(error);
  }
}

bool StoreHasTold(const ErrorPtr& error) { return error.As<PurchaseFailedError>() != nullptr; }

std::string ProductOrVirtualGoodPurchaserSO::PolishShortCode(const std::string& shortCode) {
  // "shop.coins.small" becomes "small", while "small" has no dot and is returned as it is.
  const auto parts = Split(shortCode, '.');
  return parts.Count() >= 2 ? parts.Last() : shortCode;
}

Promise<RewardMap> ProductOrVirtualGoodPurchaserSO::PurchaseAsync(std::string shortCode,
                                                                  bool sendAnalyticsSpec,
                                                                  std::string) {
  // An unknown code is rejected before any purchase begins, so neither event of this asset is
  // raised for it.
  if (!Cached(PolishShortCode(shortCode))) {
    return Promise<RewardMap>::Rejected(
        InvalidOperationError("No purchasable " + PolishShortCode(shortCode)));
  }
  return PurchaseAsyncKorvex(std::move(shortCode), sendAnalyticsSpec);
}

Promise<RewardMap> ProductOrVirtualGoodPurchaserSO::PurchaseAsyncKorvex(std::string shortCode,
                                                                        bool sendAnalyticsSpec) {
  const std::string code = PolishShortCode(shortCode);
  // The purchase's own cover, which goes before the player is told what is lacking.
  const LoadingCover cover;
  const auto purchasable = Cached(code);
  // Checked again here because this method is public and can be called without PurchaseAsync.
  if (!purchasable) {
    ServiceLocator::Log()->Error("Item does not exist: {0}", code);
    throw PurchaseException(sdk::PurchaseFailureReason::ProductUnavailable);
  }
  // Affordability is settled before the server is asked, so a lacking balance costs no request and
  // shows no "PurchaseFailed" toast.
  if (const auto lacking = Unaffordable(*purchasable)) {
    cover.Lift();
    const auto navigator = ServiceLocator::Navigator();
    if (navigator && !navigator->IsNavigating()) {
      for (const auto& teller : Registry<data::NotEnoughCurrencyTeller>::All()) {
        teller.tell(lacking->type);
      }
    }
    // The player has been told what is lacking: no fault of the game.
    throw PurchaseFailedError(Format("Not enough currency to buy {0}", code));
  }
  const auto outcome =
      co_await Settled(ServiceLocator::OutOfStoreIAPManager()->PurchaseProduct(purchasable->id));
  // There are two ways to fail: an error, which is thrown on unchanged, and an answer without
  // success, which carries no error and so gets a PurchaseFailedError. Listeners hear of either
  // before the throw.
  if (!outcome || !outcome.Value().transactionResult.success) {
    if (!outcome) ServiceLocator::Log()->LogException(outcome.Error());
    OnPurchaseFailed.RaiseGuarded(code);
    if (!outcome) outcome.Error().Throw();
    throw PurchaseFailedError("The purchase of " + code + " failed");
  }
  // A reference into outcome, which must stay alive until the rewards have been read.
  const CompletePurchaseResponse& answer = outcome.Value();
  // What was paid and granted stays a success, whatever its reports do.
  OnPurchaseSucceeded.RaiseGuarded(code);
  // The asset's setting and the caller's argument must both allow it, and only purchases paid in
  // game currency are reported here.
  if (sendAnalytics && sendAnalyticsSpec && purchasable->IsCurrency()) {
    if (const auto analytics = ServiceLocator::Analytics()) {
      // A throwing analytics call must not turn a paid purchase into a rejected promise.
      RunGuarded([&] {
        analytics->SendEvent_VirtualgoodGet(code, purchasable->key, 1, {},
                                            data::UserTransactionKorvex(answer.transactionResult));
      });
    }
  }
  co_return RewardsOf(answer);
}

Promise<Optional<GSStoreWrapper>> ProductOrVirtualGoodPurchaserSO::GetStoreItem(
    std::string shortCode) {
  // Fetching the items waits for purchasing first, so this can reject with a timeout; an id that
  // is not found gives an empty result instead.
  for (const auto& item : co_await ServiceLocator::OutOfStoreIAPManager()->GetStoreItems()) {
    if (item.purchasableInstance.id == shortCode) co_return Optional<GSStoreWrapper>(item);
  }
  co_return Optional<GSStoreWrapper>();
}

Promise<> ProductOrVirtualGoodPurchaser::PurchaseInternal(std::string shortCode,
                                                          bool sendAnalyticsSpec) {
  auto& entry = Shared<ProductOrVirtualGoodPurchaserSO>();
  // Set before the call, because the asset reads its own flag once the purchase has succeeded.
  entry.sendAnalytics = sendAnalytics;
  const auto outcome = co_await Settled(entry.PurchaseAsync(shortCode, sendAnalyticsSpec));
  const std::string code = ProductOrVirtualGoodPurchaserSO::PolishShortCode(shortCode);
  if (outcome) {
    OnPurchaseSucceeded.RaiseGuarded(code);
  } else {
    // Every rejection arrives here, including an unknown code or a lacking balance, for which the
    // asset raises no event of its own.
    OnPurchaseFailed.RaiseGuarded(code);
    outcome.Error().Throw();
  }
}

}  // namespace tresk::store
