#pragma once

#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/base/format.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk {

/// The texts that the player reads, by key. Every folder keeps its own in assets/<folder>/en.json
/// and it.json, each one flat object; keys are shared by all. Languages go by their English names.
class Localization {
 public:
  static constexpr std::string_view kDefaultLanguage = "English";

  /// Nothing when the key has no text in the current language. For keys that may be unknown.
  static Optional<std::string> Find(std::string_view key);
  static std::string TextOr(std::string_view key, std::string_view fallback);

  /// For keys that must exist: a missing one is logged as an error, and shown as it is.
  static std::string Text(std::string_view key);
  /// The same, as a composite format filled in the player's culture.
  template <class... Args>
  static std::string Text(std::string_view key, const Args&... args) {
    return Format(Culture::Current(), Text(key), args...);
  }

  /// The key's text in each language that has one, as a game set to another may have written it.
  static List<std::string> InEveryLanguage(std::string_view key);

  static List<std::string> Languages();
  /// That of the device until it is set.
  static std::string Language();
  /// "it" or "en".
  static std::string LanguageCode();
  /// Takes a name or a code; any other throws `ArgumentError`.
  static void SetLanguage(std::string_view language);

  /// Adds or replaces texts for this run, as when the server sends newer ones.
  static void SetTexts(std::string_view language,
                       const List<std::pair<std::string, std::string>>& texts);

  /// The language, or some of its texts.
  static Event<>& Changed();
};

}  // namespace tresk
