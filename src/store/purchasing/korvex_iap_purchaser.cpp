/*
 * Runs purchases in the platform's store as awaitable tasks, keyed by product id. StartPurchase
 * files a pending entry and asks the store; the store's later call to ProcessPurchase or
 * OnPurchaseFailed settles that entry's task. The entry of a paid purchase stays until
 * CompletePurchase removes it, so a caller must end a paid purchase with that call or the product
 * stays blocked as pending. A payment that arrives with no entry is put aside until
 * ConsumeRecoveredPurchases hands it to the given callback. Purchase failures reach listeners
 * through one event, whichever path they came from.
 */
#include "store/purchasing/korvex_iap_purchaser.h"

#include "platform/base/log.h"
#include "platform/base/scope_guard.h"

namespace tresk::store {

using sdk::PurchaseFailureReason;

IKorvexPurchaser::PurchaseException::PurchaseException(PurchaseFailureReason reason)
    : Error(EnumName(reason)), Reason(reason) {}

IKorvexPurchaser::PurchaseException::PurchaseException(PurchaseFailureReason reason,
                                                       const std::string& productId,
                                                       const std::string& message)
    : Error(Format("{0} for {1} - \n{2}", EnumName(reason), productId, message)), Reason(reason) {}

void KorvexIAPPurchaser::Initialize(List<sdk::StoreProductDefinition> products,
                                    Action<bool> callback) {
  sdk::PlatformStore::Initialize(std::move(products), Handle<sdk::IStoreListener>(this));
  if (callback) callback_ = std::move(callback);
}

void KorvexIAPPurchaser::OnInitialized() {
  initialized_ = true;
  std::string listing = "Products:";
  for (const auto& product : sdk::PlatformStore::Products()) {
    listing += Format("\n{0}: {1} {2}, Available {3}, {4} {5} {6} {7}", product.id, "Consumable",
                      product.storeSpecificId, product.availableToPurchase,
                      product.localizedPrice.ToString(), product.isoCurrencyCode,
                      product.localizedTitle, product.localizedDescription);
  }
  LogDebug("[IAP] Initialized with store {0}\n{1}", "TreskStore", listing);
  callback_.InvokeIfSet(true);
}

void KorvexIAPPurchaser::OnInitializeFailed(sdk::InitializationFailureReason reason,
                                            std::string message) {
  LogDebug("[IAP] OnInitializeFailed {0} \n- {1} -", EnumName(reason), message);
  callback_.InvokeIfSet(false);
}

Optional<sdk::StoreProduct> KorvexIAPPurchaser::GetProduct(const std::string& productId) const {
  // An empty id, or any id before the store has initialized, gives an empty result without asking
  // the store.
  if (productId.empty() || !initialized_) return {};
  return sdk::PlatformStore::Product(productId);
}

void KorvexIAPPurchaser::Fail(const sdk::StoreProduct& product,
                              const PurchaseException& exception) {
  onPurchaseFail.RaiseGuarded(product, exception);
}

// Both refusals below raise the failure event and then throw, and the exception reaches the caller
// through the task. A caller that catches a PurchaseException must therefore not report it again.
// A failure reported by the store ends the task with an empty result instead.
Task<Optional<sdk::StoreProduct>> KorvexIAPPurchaser::StartPurchase(sdk::StoreProduct product,
                                                                    std::string transactionId) {
  if (!product.availableToPurchase) {
    const PurchaseException exception(PurchaseFailureReason::ProductUnavailable);
    Fail(product, exception);
    throw exception;
  }
  LogDebug("[IAP] Purchase {0}", product.id);
  if (pendingPurchases_.contains(product.id)) {
    const PurchaseException exception(PurchaseFailureReason::ExistingPurchasePending);
    Fail(product, exception);
    throw exception;
  }
  // The entry must exist before the store is asked, or ProcessPurchase would take the payment for
  // a recovered one. The completion source is copied because OnPurchaseFailed erases the entry
  // while this coroutine still waits; the copies share one result.
  const auto done = pendingPurchases_[product.id].done;
  onPurchaseBegan.RaiseGuarded(product);
  sdk::PlatformStore::InitiatePurchase(product.id, transactionId);
  co_return co_await done.GetTask();
}

void KorvexIAPPurchaser::ProcessPurchase(const sdk::StoreProduct& product) {
  LogDebug("[IAP] ProcessPurchase: {0}", product.id);
  const auto pending = pendingPurchases_.find(product.id);
  const bool isRecover = pending == pendingPurchases_.end();
  onProcessPurchase.RaiseGuarded(product, isRecover);
  if (isRecover) {
    recoveringPurchases_[product.id] = product;
    return;
  }
  pending->second.paid = product;
  pending->second.done.TrySetResult(Optional<sdk::StoreProduct>(product));
}

void KorvexIAPPurchaser::OnPurchaseFailed(const sdk::StoreProduct& product,
                                          const sdk::PurchaseFailureDescription& failure) {
  if (failure.reason != PurchaseFailureReason::UserCancelled) {
    LogError("[IAP] OnPurchaseFailed {0} for {1}: {2} \n- {3} -", EnumName(failure.reason),
             failure.productId, product.id, failure.message);
  }
  // The entry goes before the task is settled, so a caller that resumes and tries the product
  // again is not refused as pending.
  if (const auto pending = pendingPurchases_.find(product.id); pending != pendingPurchases_.end()) {
    const auto done = pending->second.done;
    pendingPurchases_.erase(pending);
    done.TrySetResult(Optional<sdk::StoreProduct>());
  }
  Fail(product, PurchaseException(failure.reason, failure.productId, failure.message));
}

// A store that reports a failure without a description ends the purchase all the same.
void KorvexIAPPurchaser::OnPurchaseFailed(const sdk::StoreProduct& product,
                                          PurchaseFailureReason reason) {
  OnPurchaseFailed(product, {.productId = product.id, .reason = reason});
}

void KorvexIAPPurchaser::CompletePurchase(const sdk::StoreProduct& product, bool success,
                                          const Optional<CompletePurchaseResponse>& response) {
  // The guard removes the entry on both ways out, so a failed purchase can be tried again. It runs
  // last: while the completion listeners are called, the product still counts as pending.
  const ScopeGuard forget([this, id = product.id] { pendingPurchases_.erase(id); });
  if (!success) return;
  sdk::PlatformStore::ConfirmPendingPurchase(product.id);
  onPurchaseComplete.RaiseGuarded(product, response ? *response : CompletePurchaseResponse());
}

List<Task<Optional<CompletePurchaseResponse>>> KorvexIAPPurchaser::ConsumeRecoveredPurchases(
    const List<std::string>& ids, Recover recover) {
  List<Task<Optional<CompletePurchaseResponse>>> recoveries;
  for (const auto& id : ids) {
    const auto found = recoveringPurchases_.find(id);
    if (found == recoveringPurchases_.end()) continue;
    sdk::StoreProduct product = found->second;
    // Taken out before the recovery starts, so asking for the same id again cannot recover one
    // payment twice. Ids without a waiting payment are skipped, so the result can be shorter than
    // `ids`.
    recoveringPurchases_.erase(found);
    recoveries.Add(ConsumeRecover(recover, std::move(product)));
  }
  return recoveries;
}

// Both parameters are taken by value because the coroutine can outlive the loop that started it.
Task<Optional<CompletePurchaseResponse>> KorvexIAPPurchaser::ConsumeRecover(
    Recover recover, sdk::StoreProduct product) {
  onPurchaseRecoverBegan.RaiseGuarded(product);
  // Settled turns an error from the callback's task into an outcome, so a failed recovery ends in
  // the event and an empty answer.
  const auto outcome = co_await Settled(recover(product));
  if (!outcome) {
    // Unconfirmed, it comes back at the next start.
    Fail(product,
         PurchaseException(PurchaseFailureReason::Unknown, product.id, outcome.Error().Message()));
    co_return Optional<CompletePurchaseResponse>();
  }
  const Optional<CompletePurchaseResponse> answer = outcome.Value();
  if (!answer) {
    // A purchase without a receipt is neither confirmed nor counted: nothing was granted.
    Fail(product, PurchaseException(PurchaseFailureReason::Unknown, product.id,
                                    "ConsumeRecover failed missing receipt"));
    co_return Optional<CompletePurchaseResponse>();
  }
  sdk::PlatformStore::ConfirmPendingPurchase(product.id);
  if (answer->transactionResult.success) {
    onPurchaseComplete.RaiseGuarded(product, *answer);
  } else {
    Fail(product,
         PurchaseException(PurchaseFailureReason::Unknown, product.id, "ConsumeRecover failed"));
  }
  co_return answer;
}

}  // namespace tresk::store
