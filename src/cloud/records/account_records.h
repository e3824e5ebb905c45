#pragma once

#include <string>

#include "cloud/records/delta_response.h"
#include "platform/sdk/store_product.h"

namespace tresk::cloud {

enum class SocialNetwork { None, Facebook, GooglePlus, QuillfenID = 4, SignInWithApple };
TRESK_ENUM_NAMES(SocialNetwork, None, Facebook, GooglePlus, QuillfenID, SignInWithApple);

/// "FB", "GP" or "AP". Throws KeyNotFoundError for a network that has no code.
std::string Code(SocialNetwork social);

struct DoubleDeviceRequest {
  void Fields(Archive& field);

  std::string deviceId;
};

/// A product of the store, with its id in each platform's own store.
struct IAPProduct {
  void Fields(Archive& field);

  std::string id;
  std::string androidSKU;
  std::string iosSKU;
  std::string winSKU;
  std::string facebookSKU;
  std::string productType;
};

struct PurchaseResult : KorvexDeltaServerResponse {
  void Fields(Archive& field);

  /// The store's product that was bought; the purchase layer sets it.
  sdk::StoreProduct purchasedProduct;
};

}  // namespace tresk::cloud
