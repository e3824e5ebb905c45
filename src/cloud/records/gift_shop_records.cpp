/*
 * Names the archive fields of a gift's approval; the request adds its own to those of
 * `ServerCallData`, the answer gives its result.
 */
#include "cloud/records/gift_shop_records.h"

#include "platform/base/archive.h"

namespace tresk::cloud {

void GiftShop_ApproveGift::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("receiverId", receiverId);
  field("shortcode", shortcode);
  field("message", message);
}

void GiftShop_ApproveGiftResponse::Fields(Archive& field) {
  field("result", result);
  field("errorCode", errorCode);
}

}  // namespace tresk::cloud
