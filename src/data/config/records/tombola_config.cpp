/*
 * Turns the tombola's prize rules into amounts of currency. GetPrizes looks up a prize by card
 * type and name, and GetPrizesForLeague scales its result.
 */
#include "data/config/records/tombola_config.h"

#include "platform/base/text.h"

namespace tresk::data {

List<Currency> KorvexTombolaConfig::GetPrizes(std::string_view cardType,
                                              std::string_view prize) const {
  // An unknown prize name yields a default prize instead of an error.
  const auto named = PrizesOf(cardType).FirstOrDefault(
      [&](const TombolaPrizeConfig& each) { return each.name == prize; });
  return named.currencies.Select([](const rules::TombolaAmount& amount) {
    // The rules write types with a prefix: "currency.x" becomes "x" here.
    return Currency(SerializationCurrency{Replace(amount.type, "currency.", ""), amount.value});
  });
}

List<Currency> KorvexTombolaConfig::GetPrizesForLeague(std::string_view cardType,
                                                       std::string_view prize, int league) const {
  return GetPrizes(cardType, prize).Select([&](const Currency& amount) {
    // An amount of 50 with a multiplier of 3 becomes 150. A multiplier of 0 leaves the entry in
    // the list with an amount of 0.
    return Currency(amount.type, amount.value * GetMultiplier(amount.type, league));
  });
}

}  // namespace tresk::data
