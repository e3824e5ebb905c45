#pragma once

#include <string>

#include "foundation/localization/localization_provider.h"
#include "platform/base/list.h"

namespace tresk {

class Archive;

struct LocalizationValue {
  void Fields(Archive& field);

  Locale locale = Locale::EN;
  std::string localizedValue;  // a composite format
};

/// A text by key, with texts of its own for a key that the game's tables do not know.
struct Phrase {
  void Fields(Archive& field);

  /// In the current language; empty when there is none for it.
  std::string ToString() const { return Fill({}); }
  std::string With(const auto&... args) const {
    const FormatArg list[] = {args...};
    return Fill(list);
  }
  std::string Fill(std::span<const FormatArg> args) const;

  std::string key;
  List<LocalizationValue> values;
};

}  // namespace tresk
