#pragma once

#include <string>
#include <string_view>

#include "platform/base/optional.h"

namespace tresk::server {

/// The key that the store signs its receipts with. It never ships: `tresk_server` reads it from
/// TRESK_STORE_RECEIPT_KEY, and the game hands its built-in server the one it keeps.
struct ReceiptKey {
  static ReceiptKey FromEnvironment();

  std::string secret;
};

/// What a receipt vouches for, once its signature holds.
struct VerifiedReceipt {
  std::string storeTransactionId;
  std::string productId;
  /// The server's transaction that the purchase was made for.
  std::string developerPayload;
};

/// Empty for a receipt that is not well formed or not signed with the key.
Optional<VerifiedReceipt> VerifyReceipt(const ReceiptKey& key, std::string_view receipt);

}  // namespace tresk::server
