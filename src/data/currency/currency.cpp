/*
 * Turns currency names and server ids into typed amounts, and reads and prints such amounts. The
 * converting constructors do their lookup inside RunGuarded, so bad configuration ends as zero
 * coins instead of an exception, while Sum does throw to its caller.
 */
#include "data/currency/currency.h"

#include "platform/base/archive.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace tresk::data {

void SerializationCurrency::Fields(Archive& field) {
  field("type", type);
  field("value", value);
}

Currency::Currency(std::string_view id, int64_t amount) {
  if (id.empty()) return;
  RunGuarded([&] {
    const auto named = TryParseEnum<CurrencyType>(id, LetterCase::Ignore);
    // A name such as "coins" is settled by the enum whatever its case. An id such as
    // "currency.coins" is no enum name and goes on to the server's table, which throws if it is
    // unknown.
    type = named ? *named : CurrencyConversion::GetCurrencyType(id);
    // Set only after the kind is known. If the lookup throws, the amount stays 0 and is not paid
    // out as coins.
    value = amount;
  });
}

Currency::Currency(const SerializationCurrency& source) {
  if (source.type.empty()) return;
  RunGuarded([&] {
    type = ParseEnum<CurrencyType>(source.type, LetterCase::Ignore);
    value = source.value;
  });
}

Currency Currency::Sum(const Currency& a, const Currency& b) {
  if (a.type != b.type) throw ArgumentError(Format("Cannot add {0} to {1}", b, a));
  return {a.type, a.value + b.value};
}

void Currency::Fields(Archive& field) {
  field("type", type);
  field("value", value);
}

std::string Currency::ToString() const { return Format("{0} {1}", value, type); }

void ClientCurrencyData::Fields(Archive& field) {
  field("id", id);
  field("amount", amount);
  field("maxAmount", maxAmount);
}

void MatchFee::Fields(Archive& field) {
  field("type", type);
  field("value", value);
}

MatchFee::FeeType MatchFee::Type() const {
  return TryParseEnum<FeeType>(type).ValueOr(FeeType::Regular);
}

List<Currency> MatchFee::Value() const {
  // One result per entry: an entry that cannot be read becomes zero coins and is not dropped.
  return value.Select([](const SerializationCurrency& amount) { return Currency(amount); });
}

}  // namespace tresk::data
