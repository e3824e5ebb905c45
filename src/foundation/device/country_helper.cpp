/*
 * Finds a country by service or by language. The component's routine asks the service and stores
 * the outcome, while `GetCountry` answers at once from the stored value or the language. Between
 * the methods, an empty text means that no country is known.
 */
#include "foundation/device/country_helper.h"

#include "foundation/preferences/selectable_prefs.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"

namespace tresk {
namespace {

constexpr std::pair<std::string_view, const char*> kCountryOfLanguage[] = {
    {"Bulgarian", "BG"},  {"Czech", "CZ"},     {"Danish", "DK"},     {"Dutch", "NL"},
    {"English", "US"},    {"Estonian", "EE"},  {"Finnish", "FI"},    {"French", "FR"},
    {"German", "DE"},     {"Greek", "GR"},     {"Hungarian", "HU"},  {"Latvian", "LV"},
    {"Lithuanian", "LT"}, {"Polish", "PL"},    {"Portuguese", "PT"}, {"Romanian", "RO"},
    {"Slovak", "SK"},     {"Slovenian", "SI"}, {"Spanish", "ES"},    {"Swedish", "SE"}};

}  // namespace

std::string CountryHelper::GetCountry() {
  const std::string stored = SelectablePrefs::GetString(kPreferenceKey);
  return stored.empty() ? GetLocale_FromLang() : stored;
}

std::string CountryHelper::GetLocale_FromLang() {
  for (const auto& [language, country] : kCountryOfLanguage) {
    if (language == Device::SystemLanguage()) return country;
  }
  // Languages absent from the table, such as Italian, end here.
  return "IT";
}

Task<std::string> CountryHelper::GetLocale_Free() {
  const auto service = Settings::Find(kServiceSetting);
  if (!service) co_return "";
  const HttpResponse response = co_await net::SendHttp({.url = TrimEnd(*service, "/") + "/?self"});
  const List<std::string> fields = Split(response.body, ';');
  // A usable body has fields parted by semicolons, the first of them 1: "1;DE" gives DE. The count
  // is tested before the fields are read, since a body without a semicolon has no second one.
  if (!response.IsSuccess() || fields.Count() < 2 || fields[0] != "1") co_return "";
  LogInfo("Country found : " + fields[1]);
  co_return fields[1];
}

Routine CountryHelper::StoreCountry() {
  const std::string found = co_await GetLocale_Free();
  // This writes in either case, so a run without a usable answer replaces an earlier stored
  // country with that of the language.
  SelectablePrefs::SetString(kPreferenceKey, found.empty() ? GetLocale_FromLang() : found);
}

}  // namespace tresk
