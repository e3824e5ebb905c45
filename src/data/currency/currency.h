#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/records/amounts.h"
#include "data/currency/currency_type.h"

namespace tresk::data {

/// An amount as the configuration writes it, with the name of its kind.
struct SerializationCurrency {
  void Fields(Archive& field);

  std::string type = "Coins";
  int64_t value = 0;
};

/// An amount of one kind of currency. A text that names no kind is logged and gives no coins, and
/// an empty one gives the same in silence.
struct Currency {
  Currency() = default;
  Currency(CurrencyType type, int64_t value) : type(type), value(value) {}
  /// By the name of a kind in any case, or else by a server id.
  Currency(std::string_view id, int64_t amount);
  /// By the name of a kind only.
  explicit Currency(const SerializationCurrency& source);
  explicit Currency(const backend::BaseAmount& amount) : Currency(amount.id, amount.amount) {}

  /// Throws ArgumentError for two different kinds.
  static Currency Sum(const Currency& a, const Currency& b);

  void Fields(Archive& field);
  std::string ToString() const;
  bool operator==(const Currency&) const = default;

  CurrencyType type = CurrencyType::Coins;
  int64_t value = 0;
};

/// A small balance with a limit.
struct ClientCurrencyData {
  void Fields(Archive& field);

  std::string id;
  int amount = 0;
  int maxAmount = 0;
};

/// What a match costs where an event overrides the table's own price.
struct MatchFee {
  enum class FeeType { Regular, Free, Fixed };

  void Fields(Archive& field);
  /// `Regular` for a text that names none.
  FeeType Type() const;
  List<Currency> Value() const;

  std::string type;
  List<SerializationCurrency> value;
};
TRESK_ENUM_NAMES(MatchFee::FeeType, Regular, Free, Fixed);

}  // namespace tresk::data
