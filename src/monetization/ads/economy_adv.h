#pragma once

#include <string>

#include "analytics/events/economy_events.h"

namespace tresk::monetization::events {

/// The analytics record of one ad impression, filled anew for each send through one shared
/// instance: `Get` starts it, and each setter fills one field.
class EconomyAdv {
 public:
  /// Sets the ad network, clears every other field and returns the shared instance.
  static EconomyAdv& Get(std::string adv_source);

  EconomyAdv& WithAdvType(std::string adv_type);
  EconomyAdv& WithAdmobValue(double admob_value);
  EconomyAdv& WithAdmobPrecision(std::string admob_precision);
  EconomyAdv& WithAdmobCurrency(std::string admob_currency);

  const analytics::events::EconomyAdv& Record() const { return record_; }

 private:
  analytics::events::EconomyAdv record_;
};

}  // namespace tresk::monetization::events
