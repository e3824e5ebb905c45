#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/base/decimal.h"

namespace tresk::sdk {

/// Something that the platform's store sells, as the store describes it.
struct StoreProduct {
  void Fields(Archive& field) {
    field("id", id);
    field("storeSpecificId", storeSpecificId);
    field("availableToPurchase", availableToPurchase);
    field("localizedPrice", localizedPrice);
    field("localizedPriceString", localizedPriceString);
    field("isoCurrencyCode", isoCurrencyCode);
    field("localizedTitle", localizedTitle);
    field("localizedDescription", localizedDescription);
    field("transactionID", transactionID);
    field("receipt", receipt);
  }
  bool HasReceipt() const { return !receipt.empty(); }

  /// The game's id of the product, and the store's own.
  std::string id;
  std::string storeSpecificId;
  bool availableToPurchase = false;
  Decimal localizedPrice;
  std::string localizedPriceString;
  std::string isoCurrencyCode;
  std::string localizedTitle;
  std::string localizedDescription;
  /// These two are empty until it has been bought.
  std::string transactionID;
  std::string receipt;
};

}  // namespace tresk::sdk
