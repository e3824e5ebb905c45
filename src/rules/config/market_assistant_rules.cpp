/*
 * Binds the market assistant's settings and packages to their configuration keys, and words a
 * package's duration for display.
 */
#include "rules/config/market_assistant_rules.h"

#include "platform/base/text.h"

namespace tresk::rules {

void MarketAssistantPackage::Fields(Archive& field) {
  field("shortCode", shortCode);
  field("duration", duration);
}

// "3d" comes out as "3g"; the stored text keeps its "d".
std::string MarketAssistantPackage::Duration() const { return Replace(duration, "d", "g"); }

void MarketAssistantRules::Fields(Archive& field) {
  field("enabled", enabled);
  field("offerDuration", offerDuration);
  field("isFreeTimeEnabled", isFreeTimeEnabled);
  field("freeTimeMax", freeTimeMax);
  field("freeTimeDuration", freeTimeDuration);
  field("timerDelayTime", timerDelayTime);
  field("purchasables", purchasables);
}

}  // namespace tresk::rules
