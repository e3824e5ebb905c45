#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/enum_names.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/sdk/store_product.h"

namespace tresk::sdk {

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
TRESK_ENUM_NAMES(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending,
                 ProductUnavailable, SignatureInvalid, UserCancelled, PaymentDeclined,
                 DuplicateTransaction, Unknown);

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
TRESK_ENUM_NAMES(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable,
                 AppNotKnown);

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

/// A product that the game registers: its own id and the store's.
struct StoreProductDefinition {
  std::string id;
  std::string storeSpecificId;
};

/// What the store tells the game. Every call comes on the main thread.
class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, std::string message) = 0;
  /// A paid purchase, of this run or an earlier one. It stays open until it is confirmed.
  virtual void ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product,
                                const PurchaseFailureDescription& failure) = 0;
  /// The older form, without a description.
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

/// How the device writes a price for the player, as the game's own labels write it; registered
/// through `AppBuilder::Add`. Without one, the amount in the device's culture and the currency's
/// code.
struct StorePriceText {
  std::function<std::string(Decimal price, std::string_view isoCode)> write;
};

/// The platform's store, scripted as "store": a purchase asks the player in the stand-in's
/// dialog, "fail" declines the payment and "silent" never answers. A paid purchase gets a signed
/// receipt and stays in a ledger in the profile until it is confirmed, and the product is not sold
/// again meanwhile; every initialization hands the unconfirmed ones over again. Its catalogue is
/// assets/platform/store/catalogue.json.
class PlatformStore {
 public:
  /// The key that receipts are signed with; TRESK_STORE_RECEIPT_KEY until it is set.
  static void SetReceiptKey(std::string key);

  /// Answers the listener in a later frame.
  static void Initialize(List<StoreProductDefinition> products, Handle<IStoreListener> listener);
  /// Empty until it has initialized.
  static List<StoreProduct> Products();
  static Optional<StoreProduct> Product(const std::string& id);
  /// `payload` travels in the receipt.
  static void InitiatePurchase(const std::string& productId, const std::string& payload);
  /// Closes a paid purchase, which then leaves the ledger.
  static void ConfirmPendingPurchase(const std::string& productId);
  /// The paid purchases that are still open.
  static List<StoreProduct> Unconfirmed();
};

}  // namespace tresk::sdk
