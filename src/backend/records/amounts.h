#pragma once

#include <cstdint>
#include <string>

namespace tresk {
class Archive;
}

namespace tresk::backend {

/// So much of one currency or item, such as 500 of "currency.coins".
struct BaseAmount {
  /// The base of the records that `properties` is read into.
  struct BaseAmountProperties {
    void Fields(Archive&) {}
  };

  void Fields(Archive& field);
  bool operator==(const BaseAmount&) const = default;

  std::string id;
  int64_t amount = 0;
  /// A JSON object, or empty.
  std::string properties;
};

struct PaymentAmount : BaseAmount {};
struct RewardAmount : BaseAmount {};

/// The base of answers that carry a change of the player's balances.
struct UserDeltaResult {
  void Fields(Archive&) {}
};

}  // namespace tresk::backend
