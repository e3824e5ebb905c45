/*
 * Lists the archive fields of some account and purchase records, and gives a social network its
 * short code.
 */
#include "cloud/records/account_records.h"

#include "platform/base/archive.h"

namespace tresk::cloud {

void DoubleDeviceRequest::Fields(Archive& field) { field("deviceId", deviceId); }

void IAPProduct::Fields(Archive& field) {
  field("id", id);
  field("androidSKU", androidSKU);
  field("iosSKU", iosSKU);
  field("winSKU", winSKU);
  field("facebookSKU", facebookSKU);
  field("productType", productType);
}

void PurchaseResult::Fields(Archive& field) {
  // Brings in `userTransaction`, which would otherwise be missing from the purchase's answer.
  KorvexDeltaServerResponse::Fields(field);
  field("purchasedProduct", purchasedProduct);
}

std::string Code(SocialNetwork social) {
  if (social == SocialNetwork::Facebook) return "FB";
  if (social == SocialNetwork::GooglePlus) return "GP";
  if (social == SocialNetwork::SignInWithApple) return "AP";
  // `None` and `QuillfenID` end here, so callers must rule them out or catch the error.
  throw KeyNotFoundError(Format("The network {0} has no code", social));
}

}  // namespace tresk::cloud
