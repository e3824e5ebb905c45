/*
 * Looks texts up by key in one table for each language. A table is filled from the JSON files of
 * the asset folders when first needed and then kept in memory, where `SetTexts` can add to it.
 * Until `SetLanguage` picks a table, lookups follow the device's language. Listeners to `Changed`
 * hear of a new choice or new texts, but not of a change to the device's language.
 */
#include "platform/engine/services/localization.h"

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/services/device.h"

namespace tresk {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

Texts ReadTexts(const std::string& code) {
  Texts texts;
  for (const auto& path : AssetFiles::InEveryFolder(code + ".json")) {
    try {
      const Json file = Json::Parse(ReadFile(path));
      // A key that several files hold takes its text from the last one read. Entries stored before
      // an error stay, and the other files are still read.
      for (const auto& [key, text] : file.Members()) texts[key] = text.AsString();
    } catch (const Error& error) {
      LogError(Format("Cannot read the texts of {0}: {1}", path, error));
    }
  }
  return texts;
}

struct LanguageTable {
  Texts& GetTexts() {
    if (!texts) texts = ReadTexts(code);
    return *texts;
  }

  std::string name;
  std::string code;
  std::optional<Texts> texts = {};
};

struct Catalogue {
  LanguageTable& Named(std::string_view language) {
    for (auto& table : tables) {
      // The name must match exactly, but the code in any case: "IT" finds Italian and "italian"
      // does not.
      if (table.name == language || EqualsIgnoreCase(table.code, language)) return table;
    }
    throw ArgumentError(Format("There are no texts in {0}", language), "language");
  }

  LanguageTable& Current() { return chosen ? *chosen : Named(Device::SystemLanguage()); }

  std::array<LanguageTable, 2> tables{{{"English", "en"}, {"Italian", "it"}}};
  LanguageTable* chosen = nullptr;
  Event<> changed;
};

Catalogue& TheCatalogue() { return Singleton<Catalogue>(); }

}  // namespace

Optional<std::string> Localization::Find(std::string_view key) {
  const Texts& texts = TheCatalogue().Current().GetTexts();
  const auto found = texts.find(key);
  return found == texts.end() ? Optional<std::string>() : found->second;
}

std::string Localization::TextOr(std::string_view key, std::string_view fallback) {
  return Find(key).ValueOr(std::string(fallback));
}

std::string Localization::Text(std::string_view key) {
  if (auto text = Find(key)) return *text;
  LogError(Format("There is no {0} text for the key \"{1}\"", Language(), key));
  return std::string(key);
}

// A language without the key is left out, so places in the list need not match those of
// `Languages`.
List<std::string> Localization::InEveryLanguage(std::string_view key) {
  List<std::string> texts;
  for (auto& table : TheCatalogue().tables) {
    const Texts& each = table.GetTexts();
    if (const auto found = each.find(key); found != each.end()) texts.Add(found->second);
  }
  return texts;
}

List<std::string> Localization::Languages() {
  List<std::string> names;
  for (const auto& table : TheCatalogue().tables) names.Add(table.name);
  return names;
}

std::string Localization::Language() { return TheCatalogue().Current().name; }

std::string Localization::LanguageCode() { return TheCatalogue().Current().code; }

void Localization::SetLanguage(std::string_view language) {
  Catalogue& catalogue = TheCatalogue();
  const LanguageTable* before = &catalogue.Current();
  catalogue.chosen = &catalogue.Named(language);
  // Choosing the language already in use raises nothing, yet from then on the device's language no
  // longer counts.
  if (catalogue.chosen != before) catalogue.changed.RaiseGuarded();
}

void Localization::SetTexts(std::string_view language,
                            const List<std::pair<std::string, std::string>>& texts) {
  // Reads the files first, so that these texts go over theirs rather than being lost to a later
  // read.
  Texts& table = TheCatalogue().Named(language).GetTexts();
  for (const auto& [key, text] : texts) table[key] = text;
  TheCatalogue().changed.RaiseGuarded();
}

Event<>& Localization::Changed() { return TheCatalogue().changed; }

}  // namespace tresk
