/*
 * Pairs each gem setting with its configuration key, which must stay as the configuration spells
 * it.
 */
#include "rules/config/gems_rules.h"

namespace tresk::rules {

void GemsRules::Fields(Archive& field) {
  field("gemsBaseLimit", gemsBaseLimit);
  field("gemsStartingAmount", gemsStartingAmount);
  field("gemsHealingPower", gemsHealingPower);
  field("gemsAttackingPower", gemsAttackingPower);
  field("isWalletExpansionPrizeVisible", isWalletExpansionPrizeVisible);
}

}  // namespace tresk::rules
