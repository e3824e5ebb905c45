/*
 * Decides whether a cost can be paid and carries the payment out. Currency, item and video
 * payments succeed at once without charging anything here, while IAPPaymentHandler waits for the
 * platform's store through the purchaser. Its flow is ProcessPayment, then the completion with the
 * returned parameters, then EndPayment, and `product_` links the steps: once paid, it holds the
 * product as the store returned it.
 */
#include "store/purchasing/payment_handlers.h"

#include "data/services/inventory.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/sdk/store.h"
#include "store/purchasing/korvex_iap_purchaser.h"

namespace tresk::store {
namespace {

Task<PaymentProcessResult> Paid() { co_return PaymentProcessResult{.success = true}; }

}  // namespace

bool CurrencyPaymentHandler::CanPay() {
  const auto inventory = Services::Get<data::IKorvexInventory>();
  List<std::string> ids;
  for (const auto& cost : costs_) {
    if (!ids.Contains(cost.id)) ids.Add(cost.id);
  }
  const data::Balances balances = inventory->GetCurrencies(ids);
  OrderedMap<std::string, int64_t> totals;
  // Costs of one currency are added up before the check: with 100 in hand, costs of 60 and 50 each
  // fit, but their total of 110 does not. A currency missing from the balances refuses the
  // payment, and an empty cost list passes.
  for (const auto& cost : costs_) totals[cost.id] += cost.amount;
  for (const auto& [id, total] : totals) {
    const int64_t* balance = balances.Find(id);
    if (!balance || *balance < total) return false;
  }
  return true;
}

Task<PaymentProcessResult> CurrencyPaymentHandler::ProcessPayment(std::string) { return Paid(); }

bool ItemPaymentHandler::CanPay() {
  const auto inventory = Services::Get<data::IKorvexInventory>();
  for (const auto& cost : costs_) {
    if (inventory->GetItemCount(cost.id) < cost.amount) return false;
  }
  return true;
}

Task<PaymentProcessResult> ItemPaymentHandler::ProcessPayment(std::string) { return Paid(); }

Task<PaymentProcessResult> VideoPaymentHandler::ProcessPayment(std::string) { return Paid(); }

IAPPaymentHandler::IAPPaymentHandler(List<backend::PaymentAmount> costs,
                                     Ref<IKorvexPurchaser> purchaser,
                                     Optional<sdk::StoreProduct> product)
    : costs_(std::move(costs)), purchaser_(std::move(purchaser)), product_(std::move(product)) {}

bool IAPPaymentHandler::CanPay() { return product_ && product_->availableToPurchase; }

Optional<OrderedMap<std::string, Json>> IAPPaymentHandler::PaymentParameters(
    const Optional<sdk::StoreProduct>& product) {
  if (!product || product->id.empty()) return {};
  OrderedMap<std::string, Json> parameters;
  // The keys must match the names that CompletePurchaseRequest::AddCustomParameters looks up, or
  // the value is silently dropped.
  parameters["productId"] = Json(product->id);
  parameters["receipt"] = Json(product->receipt);
  parameters["currCode"] = Json(product->isoCurrencyCode);
  parameters["price"] = Json(static_cast<int>(product->localizedPrice.ToInt64()));
  return parameters;
}

Task<PaymentProcessResult> IAPPaymentHandler::ProcessPayment(std::string transactionId) {
  if (!product_ || !product_->availableToPurchase) co_return PaymentProcessResult{};
  const auto outcome = co_await Settled(purchaser_->StartPurchase(*product_, transactionId));
  if (!outcome) {
    LogDebug("[IAP] The purchase of {0} failed: {1}", product_->id, outcome.Error().Message());
    const auto* refusal = outcome.Error().As<IKorvexPurchaser::PurchaseException>();
    if (refusal && refusal->Reason == sdk::PurchaseFailureReason::ExistingPurchasePending) {
      // The flag keeps EndPayment from calling CompletePurchase, which would erase the pending
      // entry that belongs to the other purchase of this product.
      refusedAsDuplicate_ = true;
      co_return PaymentProcessResult{};
    }
    // The purchaser has already raised the failure event for its own refusals, so only other
    // errors are reported here; otherwise listeners would hear one failure twice.
    if (!refusal) {
      purchaser_->OnPurchaseFail().RaiseGuarded(
          *product_, IKorvexPurchaser::PurchaseException(sdk::PurchaseFailureReason::Unknown,
                                                         product_->id, outcome.Error().Message()));
    }
    co_return PaymentProcessResult{.parameters = PaymentParameters(product_)};
  }
  const Optional<sdk::StoreProduct> paid = outcome.Value();
  if (!paid) co_return PaymentProcessResult{.parameters = PaymentParameters(product_)};
  // From here on the parameters and EndPayment use the paid product, since the one given to the
  // constructor may lack the receipt.
  product_ = paid;
  if (!paid->HasReceipt()) {
    LogDebug("[IAP] Start Purchase Completed without receipt");
    co_return PaymentProcessResult{.parameters = PaymentParameters(product_)};
  }
  co_return PaymentProcessResult{.success = true, .parameters = PaymentParameters(product_)};
}

void IAPPaymentHandler::EndPayment(bool success,
                                   const Optional<CompletePurchaseResponse>& response) {
  if (!product_ || !purchaser_ || refusedAsDuplicate_) return;
  purchaser_->CompletePurchase(*product_, success, response);
}

}  // namespace tresk::store
