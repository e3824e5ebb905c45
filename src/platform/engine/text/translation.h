#pragma once

#include <string>
#include <utility>

#include "platform/base/action.h"
#include "platform/engine/services/localization.h"

namespace tresk {

class Text;

/// How a label's words are made in the player's language: a key's text, that text filled with
/// arguments, or any text made of translated pieces. A label shown one through `ShowTranslated`
/// follows a change of language at once.
class Translation {
 public:
  /// The text of `key`.
  Translation(std::string key);
  Translation(const char* key) : Translation(std::string(key)) {}

  /// The text of `key` filled with `args`, which are kept by value, in the player's culture.
  template <class... Args>
  static Translation Of(std::string key, Args... args) {
    return Formed({kNoOwner, [key = std::move(key), ... args = std::move(args)] {
                     return Localization::Text(key, args...);
                   }});
  }
  /// Whatever `form` writes in the language of the moment; it keeps only values.
  static Translation Formed(Func<std::string()> form);

  std::string Write() const { return form_(); }

 private:
  explicit Translation(Func<std::string()> form) : form_(std::move(form)) {}

  Func<std::string()> form_;
};

/// Writes the words into `label` now, and again whenever the language or its texts change, until
/// something else is written into it.
void ShowTranslated(Text& label, Translation words);

}  // namespace tresk
