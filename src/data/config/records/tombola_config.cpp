#include "data/config/records/tombola_config.h"

#include "platform/base/text.h"

namespace tresk::data {

void CurrencyTypeMultiplier::Fields(Archive& field) {
  field("type", type);
  field("multipliers", multipliers);
}

void TombolaPrizeConfig::Fields(Archive& field) {
  field("name", name);
  field("currencies", currencies);
}

void TombolaPrizePerCardType::Fields(Archive& field) {
  field("cardType", cardType);
  field("prizes", prizes);
}

void MaxCardsPerGame::Fields(Archive& field) {
  field("cardType", cardType);
  field("quantity", quantity);
}

void TombolaGoldenNumbersConfig::Fields(Archive& field) { field("target", target); }

void KorvexTombolaConfig::Fields(Archive& field) {
  field("enable", enable);
  field("prizes", prizes);
  field("prizeMultipliers", prizeMultipliers);
  field("maxCardsPerGame", maxCardsPerGame);
  field("matchFrequencySeconds", matchFrequencySeconds);
  field("maxFreeCards", maxFreeCards);
  field("matchesForFreeCard", matchesForFreeCard);
  field("goldenNumbers", goldenNumbers);
  field("recoverRedeemTimeLimit", recoverRedeemTimeLimit);
}

int KorvexTombolaConfig::GetMultiplier(CurrencyType type, int league) const {
  const auto entry =
      prizeMultipliers.Find([&](const auto& each) { return each.type == EnumName(type); });
  return entry ? GetData(entry->multipliers, league) : 1;
}

List<Currency> KorvexTombolaConfig::GetPrizes(std::string_view cardType,
                                              std::string_view prize) const {
  const auto ofCard =
      prizes.FirstOrDefault([&](const auto& each) { return each.cardType == cardType; });
  const auto named =
      ofCard.prizes.FirstOrDefault([&](const auto& each) { return each.name == prize; });
  return named.currencies.Select([](const SerializationCurrency& amount) {
    return Currency(SerializationCurrency{Replace(amount.type, "currency.", ""), amount.value});
  });
}

List<Currency> KorvexTombolaConfig::GetPrizesForLeague(std::string_view cardType,
                                                       std::string_view prize, int league) const {
  return GetPrizes(cardType, prize).Select([&](const Currency& amount) {
    return Currency(amount.type, amount.value * GetMultiplier(amount.type, league));
  });
}

int KorvexTombolaConfig::GetMaxCardsPerGame(std::string_view cardType) const {
  return maxCardsPerGame.FirstOrDefault([&](const auto& each) { return each.cardType == cardType; })
      .quantity;
}

}  // namespace tresk::data
