#include "server/purchasing/receipts.h"

#include <cstdlib>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/json.h"

namespace tresk::server {

ReceiptKey ReceiptKey::FromEnvironment() {
  const char* secret = std::getenv("TRESK_STORE_RECEIPT_KEY");
  return {secret ? secret : ""};
}

// A receipt is {"Store", "TransactionID", "Payload", "Signature"}, where the signature is the
// hex HMAC-SHA256 of the payload's text, which holds the purchase's own fields.
Optional<VerifiedReceipt> VerifyReceipt(const ReceiptKey& key, std::string_view receipt) {
  if (key.secret.empty()) return {};
  const auto outer = Json::TryParse(receipt);
  if (!outer || !outer->IsObject()) return {};
  const std::string payload = (*outer)["Payload"].StringOr("");
  const std::string signature = (*outer)["Signature"].StringOr("");
  if (payload.empty() || !SecretsEqual(ToHex(HmacSha256(key.secret, payload)), signature)) {
    return {};
  }
  const auto inner = Json::TryParse(payload);
  if (!inner || !inner->IsObject()) return {};
  VerifiedReceipt verified{(*inner)["transactionId"].StringOr(""),
                           (*inner)["productId"].StringOr(""),
                           (*inner)["developerPayload"].StringOr("")};
  if (verified.storeTransactionId.empty() || verified.productId.empty()) return {};
  return verified;
}

}  // namespace tresk::server
