/*
 * Reads the tombola's configuration and answers questions about its prizes, cards and multipliers.
 * Each Fields method gives the archive pairs of a key and a member. Validate leans on
 * TombolaTarget, Kind and CurrencyOf, which answer an unknown name with 0, an empty text or none
 * instead of throwing. The lookups do not call Validate, and fall back to a default when a row is
 * missing.
 */
#include "rules/config/tombola_rules.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk::rules {

int TombolaTarget(std::string_view name) {
  for (const auto& kind : kTombolaPrizeKinds) {
    if (kind.name == name) return kind.target;
  }
  return 0;
}

void TombolaAmount::Fields(Archive& field) {
  field("type", type);
  field("value", value);
}

std::string TombolaAmount::Kind() const {
  // The prefix goes first, then the case: "currency.COINS" becomes "COINS", then "coins", and
  // returns "Coins".
  const std::string kind = ToLower(Replace(type, "currency.", ""));
  if (kind == "coins") return "Coins";
  if (kind == "tokens") return "Tokens";
  if (kind == "xp") return "XP";
  return {};
}

// An unpaid type gives an empty Kind, which stays empty in lower case.
std::string TombolaAmount::CurrencyId() const { return ToLower(Kind()); }

void TombolaPrizeConfig::Fields(Archive& field) {
  field("name", name);
  field("currencies", currencies);
}

void TombolaPrizePerCardType::Fields(Archive& field) {
  field("cardType", cardType);
  field("prizes", prizes);
}

void CurrencyTypeMultiplier::Fields(Archive& field) {
  field("type", type);
  field("multipliers", multipliers);
}

void MaxCardsPerGame::Fields(Archive& field) {
  field("cardType", cardType);
  field("quantity", quantity);
}

void TombolaGoldenNumbersConfig::Fields(Archive& field) {
  field("target", target);
  field("prizes", prizes);
}

void TombolaRules::Fields(Archive& field) {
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

void TombolaRules::Validate() const {
  if (matchFrequencySeconds < 1) throw FormatError("The tombola needs a draw's frequency");
  if (matchesForFreeCard < 1 || maxFreeCards < 0 || goldenNumbers.target < 1)
    throw FormatError("The tombola's counts must be positive");
  for (const auto& card : prizes) {
    if (!CurrencyOf(card.cardType)) throw FormatError(Format("No card {0}", card.cardType));
    int last = 0;
    for (const auto& prize : card.prizes) {
      const int target = TombolaTarget(prize.name);
      // Targets must rise strictly. An unknown name has target 0 and fails here too, as last
      // starts at 0. After "quaterna" (4), "cinquina" (5) may follow, but a "terno" (3) or a
      // second "quaterna" throws.
      if (target <= last)
        throw FormatError(Format("The tombola's {0} is out of place", prize.name));
      last = target;
      for (const auto& amount : prize.currencies) {
        if (amount.Kind().empty() || amount.value < 0)
          throw FormatError(Format("The tombola cannot pay {0}", amount.type));
      }
    }
    // The empty test runs first so that Last has a prize to return. A card may skip the smaller
    // prizes, but not this one.
    if (card.prizes.IsEmpty() || card.prizes.Last().name != "tombola")
      throw FormatError("Every card's last prize is the tombola");
  }
  for (const auto& amount : goldenNumbers.prizes) {
    if (amount.Kind().empty() || amount.value < 0)
      throw FormatError("The golden numbers pay coins, tokens or experience");
  }
}

Optional<std::string> TombolaRules::CurrencyOf(std::string_view cardType) {
  if (cardType == "tombola_freeCard") return std::string("tombola.freeCard");
  if (cardType == "tombola_tokenCard") return std::string("tombola.tokenCard");
  if (cardType == "tombola_paidCard") return std::string("tombola.paidCard");
  return {};
}

List<TombolaPrizeConfig> TombolaRules::PrizesOf(std::string_view cardType) const {
  // A missing row yields a default one, whose list is empty. The list is returned by value, so it
  // outlives that temporary.
  return prizes.FirstOrDefault([&](const auto& each) { return each.cardType == cardType; }).prizes;
}

int TombolaRules::MaxCards(std::string_view cardType) const {
  return maxCardsPerGame.FirstOrDefault([&](const auto& each) { return each.cardType == cardType; })
      .quantity;
}

int TombolaRules::Multiplier(std::string_view kind, int league) const {
  // The comparison is exact, so pass what Kind returns: "currency.coins" would not match a row
  // named "Coins".
  const auto entry =
      prizeMultipliers.Find([&](const CurrencyTypeMultiplier& each) { return each.type == kind; });
  return entry ? GetData(entry->multipliers, league) : 1;
}

}  // namespace tresk::rules
