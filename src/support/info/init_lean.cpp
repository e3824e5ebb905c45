/*
 * Picks one language name by priority and applies it to the texts when the app starts.
 */
#include "support/info/init_lean.h"

#include "foundation/preferences/selectable_prefs.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"

namespace tresk::support {

// Only the device's language is checked against the list; a selected or stored one is returned as
// it is, so Apply has to check it.
std::string InitLean::Choose(const std::string& selected, const std::string& stored,
                             const std::string& system, const List<std::string>& languages) {
  if (!selected.empty()) return selected;
  if (!stored.empty()) return stored;
  if (languages.Contains(system)) return system;
  return kDefaultLanguage;
}

void InitLean::Apply() {
  const auto languages = Localization::Languages();
  const std::string stored = SelectablePrefs::HasKey(KEY_LANGUAGE_SELECTED)
                                 ? SelectablePrefs::GetString(KEY_LANGUAGE_SELECTED)
                                 : std::string();
  // The texts keep no choice of their own across runs.
  const std::string chosen = Choose({}, stored, Device::SystemLanguage(), languages);
  // With a device in French and texts in English and Italian, Choose gives English, which is set.
  // A stored language without texts changes nothing.
  if (chosen != Device::SystemLanguage() && languages.Contains(chosen)) {
    Localization::SetLanguage(chosen);
  }
}

}  // namespace tresk::support
