#pragma once

#include <cstdint>
#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "platform/sdk/store.h"
#include "store/catalogue/store_item.h"

namespace tresk::store {

/// A purchase through the platform's store that it refused.
class PurchaseException : public Error {
 public:
  explicit PurchaseException(sdk::PurchaseFailureReason reason)
      : Error(EnumName(reason)), reason(reason) {}

  sdk::PurchaseFailureReason reason;
};

/// A purchase whose transaction did not succeed, or that the player could not afford. The player
/// has been shown "PurchaseFailed" or what is lacking, so it is no fault of the game: whoever
/// reports it logs a warning.
class PurchaseFailedError : public Error {
 public:
  using Error::Error;
};

/// Logs a purchase's failure: a warning for one the player was told of, an error otherwise.
void LogPurchaseFailure(const ErrorPtr& error);

/// Whether the store has told the player of this failure itself, as what is lacking or as a
/// declined payment: a caller's own word, such as a connection error, would follow it wrongly.
bool StoreHasTold(const ErrorPtr& error);

/// What a purchase granted: each reward id with its amount.
using RewardMap = OrderedMap<std::string, std::int64_t>;

/// The one entry of every "buy": by a purchasable's short code, of which only the text after the
/// last "." counts. A price in game currency that the player cannot pay opens "NotEnoughPopup".
class ProductOrVirtualGoodPurchaserSO : public SharedAsset {
 public:
  static std::string PolishShortCode(const std::string& shortCode);

  Promise<RewardMap> PurchaseAsync(std::string shortCode, bool sendAnalyticsSpec = true,
                                   std::string overrideItemType = {});
  void Purchase(std::string shortCode) { PurchaseAsync(std::move(shortCode)).Forget(); }
  Promise<RewardMap> PurchaseAsyncKorvex(std::string shortCode, bool sendAnalyticsSpec);
  Promise<Optional<GSStoreWrapper>> GetStoreItem(std::string shortCode);

  bool precedenceToProduct = true;
  bool sendAnalytics = true;
  Event<const std::string&> OnPurchaseSucceeded;
  Event<const std::string&> OnPurchaseFailed;
};

/// The same on a screen, for buttons and popups; it grants no reward map.
class ProductOrVirtualGoodPurchaser : public Component {
 public:
  void Purchase(std::string shortCode) { PurchaseInternal(std::move(shortCode), true).Forget(); }
  Promise<> PurchaseInternal(std::string shortCode, bool sendAnalyticsSpec);

  bool precedenceToProduct = true;
  bool sendAnalytics = true;
  Node spinner;
  Event<const std::string&> OnPurchaseSucceeded;
  Event<const std::string&> OnPurchaseFailed;
};

}  // namespace tresk::store
