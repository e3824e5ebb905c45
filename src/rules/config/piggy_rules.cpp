/*
 * Loads a piggy's configuration, checks it, and picks the values for a league segment. Validate
 * must pass before Rules is called, because Rules indexes four lists without checking that they
 * are filled.
 */
#include "rules/config/piggy_rules.h"

#include "platform/base/errors.h"

namespace tresk::rules {

void PiggyCurrencyRules::Fields(Archive& field) {
  field("id", id);
  field("initialAmount", initialAmount);
  field("maxAmount", maxAmount);
  field("maxPerMatch", maxPerMatch);
  field("multipliers", multipliers);
}

void PiggyDiscount::Fields(Archive& field) {
  field("shortCode", shortCode);
  field("discount", discount);
}

void PiggyRules::Fields(Archive& field) {
  field("id", id);
  field("assetUrl", assetUrl);
  field("virtualGood", virtualGood);
  field("segmentedData", segmentedData);
  field("hintBalloonTimeBeforeEnd", hintBalloonTimeBeforeEnd);
  field("showMonth", showMonth);
  field("realPriceDiscounts", realPriceDiscounts);
  field("periodDays", periodDays);
}

void PiggyRules::Validate() const {
  for (const auto currency : {kCoins, kTokens}) {
    const auto rules = segmentedData.FirstOrDefault(
        [&](const PiggyCurrencyRules& entry) { return entry.id == currency; });
    const auto count = rules.initialAmount.Count();
    // A currency with no entry yields empty lists and fails on the zero count. The other lists may
    // be longer than initialAmount but not shorter, so an index valid for initialAmount is valid
    // for all four.
    if (count == 0 || rules.maxAmount.Count() < count || rules.maxPerMatch.Count() < count ||
        rules.multipliers.Count() < count) {
      throw FormatError("The piggy " + id + " lacks the rules of " + std::string(currency));
    }
  }
  if (periodDays <= 0) throw FormatError("The piggy " + id + " has no period");
}

PiggySegmentRules PiggyRules::Rules(std::string_view currency, int segment) const {
  const auto rules = segmentedData.FirstOrDefault(
      [&](const PiggyCurrencyRules& entry) { return entry.id == currency; });
  // Segment 4 reads index 3 and segment 8 reads index 7; an index outside the list falls back to
  // 0.
  int index = Fold(segment);
  if (index < 0 || index >= rules.initialAmount.Count()) index = 0;
  return {rules.initialAmount[index], rules.maxAmount[index], rules.maxPerMatch[index],
          rules.multipliers[index]};
}

std::string PiggyRules::VirtualGood(int segment) const {
  const int index = Fold(segment);
  if (index >= 0 && index < virtualGood.Count()) return virtualGood[index];
  // Validate does not require this list, so an empty one gives an empty string here.
  return virtualGood.IsEmpty() ? std::string() : virtualGood[0];
}

}  // namespace tresk::rules
