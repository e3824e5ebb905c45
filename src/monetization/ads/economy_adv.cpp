/*
 * Builds an ad record through chained calls on one shared instance, where each setter overwrites
 * its field and returns the same object.
 */
#include "monetization/ads/economy_adv.h"

#include "platform/base/static.h"

namespace tresk::monetization::events {

EconomyAdv& EconomyAdv::Get(std::string adv_source) {
  EconomyAdv& instance = Singleton<EconomyAdv>();
  // Replaces whatever the last chain left, so a record must be read or copied before the next Get.
  instance.record_ = analytics::events::EconomyAdv::Get(std::move(adv_source));
  return instance;
}

EconomyAdv& EconomyAdv::WithAdvType(std::string adv_type) {
  record_.adv_type = std::move(adv_type);
  return *this;
}

EconomyAdv& EconomyAdv::WithAdmobValue(double admob_value) {
  record_.admob_value = admob_value;
  return *this;
}

EconomyAdv& EconomyAdv::WithAdmobPrecision(std::string admob_precision) {
  record_.admob_precision = std::move(admob_precision);
  return *this;
}

EconomyAdv& EconomyAdv::WithAdmobCurrency(std::string admob_currency) {
  record_.admob_currency = std::move(admob_currency);
  return *this;
}

}  // namespace tresk::monetization::events
