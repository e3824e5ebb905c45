#pragma once

#include <functional>
#include <string>

#include "store/legacy/iap_manager.h"

namespace tresk::analytics {
class AnalyticsWrapper;
}
namespace tresk::match {
struct TreskTransactionInfo;
}

namespace tresk::store {

/// The older purchase layer with the outside analytics around each purchase and each purchase
/// that the store hands back at the start. Bound as the `IIAPManager`.
class AnalyticsIAPManager : public IAPManager {
 public:
  /// The store's unified receipt.
  struct MotraPurchaseReceipt {
    void Fields(Archive& field);

    std::string Store;
    std::string TransactionID;
    std::string Payload;
  };
  struct GooglePlayReceiptJson {
    void Fields(Archive& field) { field("orderId", orderId); }

    std::string orderId;
  };
  struct GooglePlayReceipt {
    void Fields(Archive& field) { field("json", json); }
    GooglePlayReceiptJson Json() const;

    std::string json;
  };

  using BeforeAction = std::function<Optional<match::TreskTransactionInfo>()>;
  using ThenAction =
      std::function<void(const cloud::PurchaseResult&, const match::TreskTransactionInfo&)>;
  using CatchAction = std::function<void(const ErrorPtr&, const Optional<sdk::StoreProduct>&,
                                         const match::TreskTransactionInfo&)>;

  Promise<cloud::PurchaseResult> Purchase(std::string id, std::string analyticsId) override;
  /// The actions given are not used: this manager reports each purchase itself.
  List<Promise<cloud::PurchaseResult>> ConsumeRecoveredPurchases(const List<std::string>& ids,
                                                                 const BeforeAction& beforeAction,
                                                                 const ThenAction& thenAction,
                                                                 const CatchAction& catchAction);
  List<Promise<cloud::PurchaseResult>> ConsumeRecoveredPurchases(
      const List<std::string>& ids) override;
  /// Never fails: a receipt that cannot be read gives the transaction id.
  static std::string GetOrderId(const sdk::StoreProduct& product);

 private:
  Promise<cloud::PurchaseResult> Reported(std::string id, std::string analyticsId,
                                          Optional<sdk::StoreProduct> product);
  Promise<cloud::PurchaseResult> ReportRecovered(std::string id,
                                                 Promise<cloud::PurchaseResult> finishing);
  static void Finished(const Optional<sdk::StoreProduct>& product, bool completed);
};

/// What the purchaser tells of each purchase.
class IPurchaseAnalytics {
 public:
  virtual ~IPurchaseAnalytics() = default;
  virtual void OnPurchaseBegan(const std::string& id, const std::string& storeSpecificId) = 0;
  virtual void OnProcessPurchase(const sdk::StoreProduct& purchasedProduct, bool isRecover) = 0;
  virtual void OnPurchaseComplete(const sdk::StoreProduct& product) = 0;
};

/// The purchaser's own hook, which only writes log lines.
class TreskPurchaseAnalytics : public RefCounted, public IPurchaseAnalytics {
 public:
  void OnPurchaseBegan(const std::string& id, const std::string& storeSpecificId) override;
  void OnProcessPurchase(const sdk::StoreProduct& purchasedProduct, bool isRecover) override;
  void OnPurchaseComplete(const sdk::StoreProduct& product) override;
};

enum class VirtualGoodType { None, Deck, ChatPack, Theme };

struct VirtualGoodExtensions {
  /// "deck_back", "chat_pack", "theme", or "deck_front" for any other.
  static std::string ToAnalyticsVirtualGood(VirtualGoodType type);
};

}  // namespace tresk::store
