/*
 * Reads the catalogue of cups, finds a cup by name or by currency, and loads the pictures.
 * Currency lookups compare the shortened key from CupCurrencyKey, not the configured text.
 */
#include "data/config/records/cups_config.h"

#include "data/config/records/trophies_config.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tresk::data {

void CupsSerializationData::Fields(Archive& field) {
  field("cupName", cupName);
  field("currency", currency);
  field("description", description);
}

void CupsConfig::Fields(Archive& field) {
  ConfigObject::Fields(field);
  field("cups", cups);
  field("bundleUrl", bundleUrl);
}

std::string CupCurrencyKey(std::string_view currency) {
  const auto pieces = Split(currency, '.');
  // "currency.cup.gold.extra" becomes "cup.gold", while "cup.gold" has only two pieces and passes
  // unchanged.
  if (pieces.Count() >= 3 && pieces[0] == "currency") return pieces[1] + "." + pieces[2];
  return std::string(currency);
}

Optional<CupsSerializationData> CupsConfig::GetCup(std::string_view cupName) const {
  return cups.Find([&](const CupsSerializationData& cup) { return cup.cupName == cupName; });
}

Optional<CupsSerializationData> CupsConfig::GetCupWithCurrency(
    std::string_view currencyName) const {
  return cups.Find([&](const CupsSerializationData& cup) {
    // Only the configured side is shortened, so the caller passes "cup.gold", not
    // "currency.cup.gold".
    return CupCurrencyKey(cup.currency) == currencyName;
  });
}

Promise<ui::IconSet> CupsConfig::LoadGraphics() const {
  try {
    // Awaiting inside the try lets the handler also log a failure that comes later, during
    // loading.
    co_return co_await LoadIconSet(bundleUrl);
  } catch (...) {
    LogException(ErrorPtr::Current());
    throw;
  }
}

}  // namespace tresk::data
