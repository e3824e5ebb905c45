#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/base/task.h"
#include "store/purchasing/korvex_iap_purchaser.h"
#include "store/purchasing/purchasing_records.h"

namespace tresk::backend {
class IKorvexClient;
}

namespace tresk::data {
struct InventoryUpdate;
}

namespace tresk::store {

class IPaymentHandler;
class KorvexPurchasingTimer;

/// What `Services` finds the purchasing service by.
class IKorvexPurchasing {
 public:
  virtual ~IKorvexPurchasing() = default;
};

/// The client of the server's purchasing calls, and the one place where the game learns what it
/// can sell: it registers the server's products with the platform's store, caches purchasables and
/// containers, runs purchases and the recovery of paid ones, and tells each purchase's events with
/// the purchasable that it was for.
class PurchasingService : public RefCounted, public IKorvexPurchasing {
 public:
  using Purchasables = List<PurchasableInstance>;
  using Containers = List<ContainerInstance>;

  /// "android": the answer of this build, which ads share.
  static std::string GetPlatform();

  PurchasingService();
  ~PurchasingService() override;
  /// Asks the server for its products and initializes the store with them.
  void Start();
  void TearDown();

  /// True when the store initialized its products, false when that or the products' call failed.
  Task<bool> Initialized() const { return initialized_.GetTask(); }
  bool Ready() const { return ready_; }
  /// Asks the server for its products once more when its last answer never came, as after a start
  /// offline, so that the store sells again without a new start: whether it asks.
  bool RetryProducts();
  bool Busy() const { return busy_; }

  Task<Purchasables> GetActivePurchasables(List<std::string> tags, bool includeExpired,
                                           std::string nextScheduling);
  Task<Optional<PurchasableInstance>> GetActivePurchasable(std::string purchasableId,
                                                           std::string nextScheduling);
  Task<Containers> GetActiveContainers(List<std::string> tags, bool includeExpired,
                                       std::string nextScheduling);
  /// In the order they were first cached; all of them for no tags.
  Purchasables GetPurchasablesCached(const List<std::string>& tags = {}) const;
  /// By its id, or else the first available one whose key it is.
  Optional<PurchasableInstance> GetPurchasableCached(const std::string& id) const;
  Optional<ContainerInstance> GetContainerCached(const std::string& id) const;

  Optional<sdk::StoreProduct> GetProductInfo(PurchasableInstance& purchasable);
  Optional<sdk::StoreProduct> GetProductInfo(const std::string& productId) const;
  Decimal GetProductPrice(PurchasableInstance purchasable);
  std::string FormatProductPrice(const Optional<sdk::StoreProduct>& product, float discount) const;
  std::string FormatProductPrice(PurchasableInstance purchasable, float discount);

  /// Whether store purchases are barred, and until when.
  bool GetBanStatus(DateTime nowUtc, DateTime& until) const;

  Task<CompletePurchaseResponse> Purchase(PurchasableInstance purchasable, std::string containerId,
                                          int amount);
  Task<CompletePurchaseResponse> Purchase(std::string purchasableId, std::string containerId,
                                          int amount);
  /// Grants the paid purchases that the store handed over, and confirms them. The answers of
  /// those that were answered, in order.
  Task<List<CompletePurchaseResponse>> CheckPendingPurchases();

  Event<bool> PurchasingInitialized;
  Event<const PurchasableInstance&> PurchasingUpdated;
  Event<const ContainerInstance&> ContainerUpdated;

  // A purchase's events, with its purchasable and container.
  Event<const sdk::StoreProduct&, const Optional<PurchasableInstance>&, const std::string&>
      OnPurchaseBegan;
  Event<const sdk::StoreProduct&, bool, const Optional<PurchasableInstance>&, const std::string&>
      OnProcessPurchase;
  Event<const sdk::StoreProduct&, const IKorvexPurchaser::PurchaseException&,
        const Optional<PurchasableInstance>&, const std::string&>
      OnPurchaseFail;
  Event<const sdk::StoreProduct&, const CompletePurchaseResponse&,
        const Optional<PurchasableInstance>&, const std::string&>
      OnPurchaseComplete;
  Event<const sdk::StoreProduct&> OnPurchaseRecoverBegan;
  /// A purchase that `Purchase` gave up on as its completion went unanswered, granted after all:
  /// its purchasable and the server's answer.
  Event<const PurchasableInstance&, const CompletePurchaseResponse&> CompletedAfterAll;

 protected:
  const Ref<KorvexIAPPurchaser>& Purchaser() const { return purchaser_; }

 private:
  Task<> LoadProducts();
  void InitializeProducts(const List<ProductDefinition>& products);
  void OnStoreInitialized(bool success);
  void FailInitialization(const ErrorPtr& error);
  void OnNotification(const PurchasingNotification& notification);
  void AddPurchasables(const Purchasables& purchasables);
  void OnPurchasableTimer(PurchasableInstance purchasable);
  Task<Optional<CompletePurchaseResponse>> Recover(sdk::StoreProduct product);
  Task<CompletePurchaseResponse> RunPurchase(PurchasableInstance purchasable,
                                             std::string containerId, int amount);
  /// A handler for each kind of the purchasable's costs: currencies, items, money, a video.
  List<Ref<IPaymentHandler>> PaymentHandlers(const PurchasableInstance& purchasable) const;
  void Cache(const PurchasableInstance& purchasable);

  /// A store purchase paid for whose completion went unanswered. The server keeps a completion's
  /// answer, so it is asked again: before the product is sold once more, as the store sells no
  /// second one while this one stands unconfirmed, and as the player's goods change, which is the
  /// server's word that it may have granted it.
  struct Unsettled {
    CompletePurchaseRequest request;
    List<Ref<IPaymentHandler>> handlers;
    PurchasableInstance purchasable;
    std::string containerId;
    bool asking = false;
  };
  /// Takes in a completed purchase's answer, the purchasable as it now stands or its failure, and
  /// ends the purchase's payments with it.
  void TakeAnswer(const Unsettled& purchase, const CompletePurchaseResponse& answer);
  /// Asks the server to complete the purchase, up to `asks` times while its answer is lost (once
  /// more when the player's goods changed meanwhile), and ends its payments with the answer; one
  /// still unanswered stays unsettled.
  Task<CompletePurchaseResponse> Complete(Unsettled purchase, int asks);
  void WatchGoods();
  void OnGoodsChanged(const data::InventoryUpdate& update);
  Task<> SettleAfterAll(std::string productId);

  /// A purchase without a store payment whose completion went unanswered at every ask. Asked once
  /// more it could be granted after the player has been told that it failed: the server drops it
  /// while it is still open, so that an ask still on its way charges nothing, and answers the drop
  /// with whether it had granted it. The purchase ends with that answer; one that the call-off
  /// leaves unanswered fails, is called off again as the player's goods change or a read of the
  /// purchasables is answered, and granted after all raises `CompletedAfterAll`.
  struct CalledOff {
    Unsettled purchase;
    bool dropped = false;
    bool asking = false;
  };
  /// The server's answer once the purchase is dropped; none while that is unanswered.
  Task<Optional<CompletePurchaseResponse>> CallOff(std::string transactionId);
  Task<> CallOffAfterAll(std::string transactionId);
  void CallOffAgain();

  TaskCompletionSource<bool> initialized_;
  bool initializationEnded_ = false;
  bool productsFailed_ = false;
  bool ready_ = false;
  bool busy_ = false;
  std::string platform_;
  Handle<KorvexPurchasingTimer> timer_;
  Ref<KorvexIAPPurchaser> purchaser_;
  List<std::string> productIds_;
  OrderedMap<std::string, PurchasableInstance> purchasablesCache_;
  OrderedMap<std::string, ContainerInstance> containersCache_;
  Optional<PurchasableInstance> currentPurchasable_;
  std::string currentContainerId_;
  Subscription notifications_;
  /// By product id.
  OrderedMap<std::string, Unsettled> unsettled_;
  /// By transaction id.
  OrderedMap<std::string, CalledOff> calledOff_;
  bool watchingGoods_ = false;
  int goodsChanges_ = 0;
};

}  // namespace tresk::store
