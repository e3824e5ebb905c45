#pragma once

#include <string>

#include "platform/base/decimal.h"

namespace tresk::sdk {

/// Something that the platform's store sells, as the store describes it.
struct StoreProduct {
  std::string storeSpecificId;
  Decimal localizedPrice;
  std::string isoCurrencyCode;
  std::string localizedTitle;
  std::string localizedDescription;
  /// These two are empty until it has been bought.
  std::string transactionID;
  std::string receipt;
};

}  // namespace tresk::sdk
