#pragma once

#include <string>

#include "platform/base/task.h"
#include "store/purchasing/purchasing_records.h"

namespace tresk::store {

class IKorvexPurchaser;

/// One payment step, for the costs of one kind. The server charges currencies and items when it
/// completes the transaction; a handler only checks beforehand, or pays in the platform's store.
class IPaymentHandler : public RefCounted {
 public:
  virtual ~IPaymentHandler() = default;
  virtual bool CanPay() = 0;
  virtual Task<PaymentProcessResult> ProcessPayment(std::string transactionId) = 0;
  /// How the transaction ended; no answer when the server was not asked to complete it.
  virtual void EndPayment(bool success, const Optional<CompletePurchaseResponse>& response) = 0;
};

class CurrencyPaymentHandler : public IPaymentHandler {
 public:
  explicit CurrencyPaymentHandler(List<backend::PaymentAmount> costs) : costs_(std::move(costs)) {}
  bool CanPay() override;
  Task<PaymentProcessResult> ProcessPayment(std::string) override;
  void EndPayment(bool, const Optional<CompletePurchaseResponse>&) override {}

 private:
  List<backend::PaymentAmount> costs_;
};

class ItemPaymentHandler : public IPaymentHandler {
 public:
  explicit ItemPaymentHandler(List<backend::PaymentAmount> costs) : costs_(std::move(costs)) {}
  bool CanPay() override;
  Task<PaymentProcessResult> ProcessPayment(std::string) override;
  void EndPayment(bool, const Optional<CompletePurchaseResponse>&) override {}

 private:
  List<backend::PaymentAmount> costs_;
};

/// For purchases that cost a video or nothing.
class VideoPaymentHandler : public IPaymentHandler {
 public:
  bool CanPay() override { return true; }
  Task<PaymentProcessResult> ProcessPayment(std::string) override;
  void EndPayment(bool, const Optional<CompletePurchaseResponse>&) override {}
};

/// Pays a product in the platform's store; the transaction id travels with it as its payload.
class IAPPaymentHandler : public IPaymentHandler {
 public:
  IAPPaymentHandler(List<backend::PaymentAmount> costs, Ref<IKorvexPurchaser> purchaser,
                    Optional<sdk::StoreProduct> product);
  bool CanPay() override;
  Task<PaymentProcessResult> ProcessPayment(std::string transactionId) override;
  /// Confirms a granted purchase with the store; any other ending leaves it open there.
  void EndPayment(bool success, const Optional<CompletePurchaseResponse>& response) override;

  static Optional<OrderedMap<std::string, Json>> PaymentParameters(
      const Optional<sdk::StoreProduct>& product);

 private:
  List<backend::PaymentAmount> costs_;
  Ref<IKorvexPurchaser> purchaser_;
  Optional<sdk::StoreProduct> product_;
  /// Refused because another purchase of the product is pending: that one is left alone.
  bool refusedAsDuplicate_ = false;
};

}  // namespace tresk::store
