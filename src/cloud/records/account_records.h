#pragma once

#include <string>

#include "cloud/records/delta_response.h"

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

  // TODO(store): read this as the sdk::StoreProduct that was bought, in the form that the store's
  // purchase call answers with.
  Json purchasedProduct;
};

}  // namespace tresk::cloud
