/*
 * Writes numbers for display along two paths. Ordinary amounts follow the device's language, which
 * is mapped to a country code and then to a culture kept in a cache; scores use one fixed culture
 * built apart from that cache. The short form with K, M or B uses neither and works by integer
 * division.
 */
#include "ui/format/formatter.h"

#include "platform/base/ordered_map.h"
#include "platform/base/static.h"
#include "platform/engine/services/device.h"

namespace tresk::ui {
namespace {

// Names must match exactly, including case. The search is linear and runs on each call for the
// system culture, before the cache is asked.
constexpr std::pair<std::string_view, std::string_view> kCountryCodes[] = {
    {"Afrikaans", "af-ZA"},  {"Arabic", "ar-SA"},        {"Basque", "eu-ES"},
    {"Belarusian", "be-BY"}, {"Bulgarian", "bg-BG"},     {"Catalan", "ca-ES"},
    {"Chinese", "zh-CN"},    {"Czech", "cs-CZ"},         {"Danish", "da-DK"},
    {"Dutch", "nl-NL"},      {"English", "en-US"},       {"Estonian", "et-EE"},
    {"Faroese", "fo-FO"},    {"Finnish", "fi-FI"},       {"French", "fr-FR"},
    {"German", "de-DE"},     {"Greek", "el-GR"},         {"Hebrew", "he-IL"},
    {"Hungarian", "hu-HU"},  {"Icelandic", "is-IS"},     {"Indonesian", "id-ID"},
    {"Italian", "it-IT"},    {"Japanese", "ja-JP"},      {"Korean", "ko-KR"},
    {"Latvian", "lv-LV"},    {"Lithuanian", "lt-LT"},    {"Norwegian", "no-NO"},
    {"Polish", "pl-PL"},     {"Portuguese", "pt-PT"},    {"Romanian", "ro-RO"},
    {"Russian", "ru-RU"},    {"SerboCroatian", "sr-RS"}, {"Slovak", "sk-SK"},
    {"Slovenian", "sl-SI"},  {"Spanish", "es-ES"},       {"Swedish", "sv-SE"},
    {"Thai", "th-TH"},       {"Turkish", "tr-TR"},       {"Ukrainian", "uk-UA"},
    {"Vietnamese", "vi-VN"},
};

// Making a culture is slow, and counters format a number in every frame.
const Static<OrderedMap<std::string, Culture>> cultures;

// Starts from the invariant culture, so the device's language has no influence, and changes just
// the group separator.
const Static<Culture> scoreFormat([] {
  Culture culture = Culture::Invariant();
  culture.groupSeparator = " ";
  return culture;
});

}  // namespace

std::string_view CoreMotraFormatter::ToCountryCode(std::string_view language) {
  for (const auto& [name, code] : kCountryCodes) {
    if (name == language) return code;
  }
  return "en-US";
}

const Culture& CoreMotraFormatter::SystemCulture() {
  // The language is read afresh on each call, so a change of it takes effect at once. Languages
  // that fall back to "en-US" share its cache entry.
  const std::string_view code = ToCountryCode(Device::SystemLanguage());
  if (const Culture* known = cultures->Find(code)) return *known;
  return cultures->Add(code, Culture::Named(code));
}

std::string CoreMotraFormatter::FormatNumberK(std::int64_t number, std::string_view k,
                                              std::string_view m, std::string_view b) {
  // The largest threshold is tested first, or a million would already stop at the thousands:
  // 1,999,999 gives "1M". Negative numbers reach no threshold and are written whole.
  if (number >= 1'000'000'000) return ToText(number / 1'000'000'000).append(b);
  if (number >= 1'000'000) return ToText(number / 1'000'000).append(m);
  if (number >= 1000) return ToText(number / 1000).append(k);
  return ToText(number);
}

const Culture& Formatter::ScoreFormat() { return *scoreFormat; }

}  // namespace tresk::ui
