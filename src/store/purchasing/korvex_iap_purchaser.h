#pragma once

#include <map>
#include <string>

#include "platform/base/event.h"
#include "platform/base/task.h"
#include "platform/sdk/store.h"
#include "store/purchasing/purchasing_records.h"

namespace tresk::store {

/// How the purchase flow buys through the platform's store.
class IKorvexPurchaser {
 public:
  /// A purchase that the store or the purchaser refused.
  class PurchaseException : public Error {
   public:
    explicit PurchaseException(sdk::PurchaseFailureReason reason);
    PurchaseException(sdk::PurchaseFailureReason reason, const std::string& productId,
                      const std::string& message);

    sdk::PurchaseFailureReason Reason;
  };

  using ProductEvent = Event<const sdk::StoreProduct&>;
  using FailEvent = Event<const sdk::StoreProduct&, const PurchaseException&>;

  virtual ~IKorvexPurchaser() = default;
  /// The product as paid, with its receipt; empty when the store reported a failure.
  virtual Task<Optional<sdk::StoreProduct>> StartPurchase(sdk::StoreProduct product,
                                                          std::string transactionId) = 0;
  virtual void CompletePurchase(const sdk::StoreProduct& product, bool success,
                                const Optional<CompletePurchaseResponse>& response) = 0;
  virtual FailEvent& OnPurchaseFail() = 0;
};

/// Between the purchasing service and the platform's store: it awaits a purchase per product,
/// confirms what the server has granted, and keeps the paid purchases that nobody awaited for the
/// recovery.
class KorvexIAPPurchaser : public RefCounted, public IKorvexPurchaser, public sdk::IStoreListener {
 public:
  using Recover = Func<Task<Optional<CompletePurchaseResponse>>(sdk::StoreProduct)>;

  /// The store answers in a later frame, and the callback hears whether it initialized.
  void Initialize(List<sdk::StoreProductDefinition> products, Action<bool> callback);
  Optional<sdk::StoreProduct> GetProduct(const std::string& productId) const;

  Task<Optional<sdk::StoreProduct>> StartPurchase(sdk::StoreProduct product,
                                                  std::string transactionId) override;
  void CompletePurchase(const sdk::StoreProduct& product, bool success,
                        const Optional<CompletePurchaseResponse>& response) override;
  FailEvent& OnPurchaseFail() override { return onPurchaseFail; }

  /// Takes the handed-over purchases of those products, in that order, and starts their recovery.
  List<Task<Optional<CompletePurchaseResponse>>> ConsumeRecoveredPurchases(
      const List<std::string>& ids, Recover recover);
  bool HasController() const { return initialized_; }

  void OnInitialized() override;
  void OnInitializeFailed(sdk::InitializationFailureReason reason, std::string message) override;
  void ProcessPurchase(const sdk::StoreProduct& product) override;
  void OnPurchaseFailed(const sdk::StoreProduct& product,
                        const sdk::PurchaseFailureDescription& failure) override;
  void OnPurchaseFailed(const sdk::StoreProduct& product,
                        sdk::PurchaseFailureReason reason) override;

  ProductEvent onPurchaseBegan;
  Event<const sdk::StoreProduct&, bool> onProcessPurchase;
  FailEvent onPurchaseFail;
  Event<const sdk::StoreProduct&, const CompletePurchaseResponse&> onPurchaseComplete;
  ProductEvent onPurchaseRecoverBegan;

 private:
  struct Pending {
    Optional<sdk::StoreProduct> paid;
    TaskCompletionSource<Optional<sdk::StoreProduct>> done;
  };

  Task<Optional<CompletePurchaseResponse>> ConsumeRecover(Recover recover,
                                                          sdk::StoreProduct product);
  void Fail(const sdk::StoreProduct& product, const PurchaseException& exception);

  Action<bool> callback_;
  bool initialized_ = false;
  std::map<std::string, Pending> pendingPurchases_;
  std::map<std::string, sdk::StoreProduct> recoveringPurchases_;
};

}  // namespace tresk::store
