#pragma once

#include <string>

#include "platform/base/list.h"

namespace tresk::support {

/// Chooses the language of the texts at the start: a developer's choice in the preferences, else
/// the device's language when there are texts in it, else English.
class InitLean {
 public:
  static constexpr char KEY_LANGUAGE_SELECTED[] = "KEY_LANGUAGE_SELECTED";
  static constexpr char kDefaultLanguage[] = "English";

  /// The first of them that applies.
  static std::string Choose(const std::string& selected, const std::string& stored,
                            const std::string& system, const List<std::string>& languages);
  /// Sets the language only where it differs from the device's, which the texts follow anyway.
  static void Apply();
};

}  // namespace tresk::support
