#pragma once

#include <string>

#include "backend/records/amounts.h"
#include "backend/records/date_range.h"
#include "cloud/records/delta_response.h"
#include "data/currency/inventory_delta.h"
#include "platform/base/archive.h"
#include "platform/base/json.h"
#include "platform/sdk/store_product.h"

namespace tresk::store {

/// One thing the server sells, as valid for this player now. Equal by `id`.
struct PurchasableInstance {
  /// The base of the records that `properties` is read into.
  struct PurchasableProperties {
    virtual ~PurchasableProperties() = default;
    virtual void Fields(Archive&) {}
  };

  // Out of line: a copy of this large record is compiled once, not in every file that makes one.
  PurchasableInstance();
  PurchasableInstance(const PurchasableInstance&);
  PurchasableInstance(PurchasableInstance&&) noexcept;
  PurchasableInstance& operator=(const PurchasableInstance&);
  PurchasableInstance& operator=(PurchasableInstance&&) noexcept;
  ~PurchasableInstance();

  void Fields(Archive& field);
  void OnAfterDeserialize();
  bool operator==(const PurchasableInstance& other) const { return id == other.id; }

  /// The maximum date when `expire` is empty.
  DateTime Expire() const;
  bool IsAvailable(DateTime utcNow) const;
  bool IsAvailable() const;
  PurchasableInstance& ResetExpiration();
  bool IsCurrency() const;
  bool IsIap() const;
  template <std::derived_from<PurchasableProperties> T>
  Optional<T> GetProperties() const {
    if (properties.empty()) return {};
    return FromJson<T>(properties);
  }

  std::string id;
  /// The id without its suffix after the last "@".
  std::string key;
  List<backend::PaymentAmount> costs;
  List<backend::RewardAmount> rewards;
  List<std::string> tags;
  Optional<backend::TimeWindow> window;
  int limit = 0;
  int remaining = 0;
  std::string expire;
  bool locked = false;
  std::string properties;
  /// The store's product of its one store cost, once the purchasing service has found it.
  Optional<sdk::StoreProduct> Product;

 private:
  mutable Optional<DateTime> expireCache_;
};

struct PaymentAmountExtensions {
  static bool IsCurrency(const backend::BaseAmount& amount) {
    return amount.id.starts_with("currency");
  }
  static bool IsIap(const backend::BaseAmount& amount) { return amount.id.starts_with("iap"); }
};

struct ContainerInstance {
  void Fields(Archive& field);
  void UpdatePurchasable(const PurchasableInstance& purchasable);
  bool operator==(const ContainerInstance& other) const { return id == other.id; }

  std::string id;
  List<PurchasableInstance> purchasables;
};

/// The content of the server's notification 500.
struct PurchasingNotification {
  void Fields(Archive& field);

  List<PurchasableInstance> purchasables;
  List<ContainerInstance> containers;
};

struct ProductDefinition {
  void Fields(Archive& field);

  std::string productId;
  std::string sku;
};

struct CompletePurchaseResponse : cloud::KorvexDeltaServerResponse {
  static CompletePurchaseResponse Failed() { return {}; }
  void Fields(Archive& field);
  /// Whether this answer changed the player's balances: a repeat of a granted purchase did not.
  bool Granted() const;

  data::TransactionResult transactionResult;
  Optional<PurchasableInstance> purchasable;
};

struct PaymentProcessResult {
  bool success = false;
  Optional<OrderedMap<std::string, Json>> parameters;
};

struct GetProductsRequest {
  void Fields(Archive& field) { field("platform", platform); }
  std::string platform;
};
struct GetProductsResponse {
  void Fields(Archive& field) { field("products", products); }
  List<ProductDefinition> products;
};

struct GetActivePurchasablesRequest {
  void Fields(Archive& field);
  std::string platform;
  List<std::string> tags;
  bool includeExpired = false;
  std::string nextScheduling;
};
struct GetActivePurchasablesResponse {
  void Fields(Archive& field) { field("purchasables", purchasables); }
  Optional<List<PurchasableInstance>> purchasables;
};

struct GetActivePurchasableRequest {
  void Fields(Archive& field);
  std::string platform;
  std::string purchasable;
  std::string nextScheduling;
};
struct GetActivePurchasableResponse {
  void Fields(Archive& field) { field("purchasable", purchasable); }
  Optional<PurchasableInstance> purchasable;
};

struct GetActiveContainersRequest {
  void Fields(Archive& field);
  std::string platform;
  List<std::string> tags;
  bool includeExpired = false;
  std::string nextScheduling;
};
struct GetActiveContainersResponse {
  void Fields(Archive& field) { field("containers", containers); }
  Optional<List<ContainerInstance>> containers;
};

struct StartPurchaseRequest {
  void Fields(Archive& field);
  std::string purchasableId;
  std::string platform;
  int amount = 1;
  std::string containerId;
};
struct StartPurchaseResponse {
  void Fields(Archive& field) { field("transactionId", transactionId); }
  std::string transactionId;
};

/// `price` is whole units: 4.99 is sent as 4.
struct CompletePurchaseRequest {
  void Fields(Archive& field);
  /// Sets the fields that the parameters name, when the value has the field's type.
  CompletePurchaseRequest& AddCustomParameters(
      const Optional<OrderedMap<std::string, Json>>& parameters);

  std::string transactionId;
  std::string platform;
  std::string productId;
  std::string receipt;
  int price = 0;
  std::string currCode;
};

/// `transactionId` names the declining game's own purchase, so that the account's other games'
/// purchases of the product stand; a server that knows it not drops every one of the product.
struct DeletePendingPurchaseRequest {
  void Fields(Archive& field) {
    field("productId", productId);
    field("transactionId", transactionId);
  }
  std::string productId;
  std::string transactionId;
};
struct DeletePendingPurchasesRequest {
  void Fields(Archive&) {}
};
/// Nothing, or for a drop that names its transaction what became of it, as a completion asked then
/// would answer.
struct DeletePendingPurchaseResponse {
  void Fields(Archive& field) {
    field("transactionResult", transactionResult);
    field("purchasable", purchasable);
  }
  Optional<data::TransactionResult> transactionResult;
  Optional<PurchasableInstance> purchasable;
};

struct RecoverPendingPurchaseRequest {
  void Fields(Archive& field);
  std::string platform;
  std::string productId;
  std::string receipt;
  int price = 0;
  std::string currCode;
};

}  // namespace tresk::store
