/*
 * Gives static access to the shared `SelectableStore`, looked up anew on each call. No store is
 * held here, so a change of the selected store takes effect at the next call.
 */
#include "foundation/preferences/selectable_prefs.h"

#include "foundation/preferences/selectable_store.h"

namespace tresk {

std::string SelectablePrefs::GetString(std::string_view key, std::string_view defaultValue) {
  // While a store is selected, the first read of a key can write too, since it may move the value
  // there and save.
  return SelectableStore::Instance().GetString(key, defaultValue);
}

void SelectablePrefs::SetString(std::string_view key, std::string_view value) {
  SelectableStore::Instance().SetString(key, value);
}

float SelectablePrefs::GetFloat(std::string_view key, float defaultValue) {
  return SelectableStore::Instance().GetFloat(key, defaultValue);
}

void SelectablePrefs::SetFloat(std::string_view key, float value) {
  SelectableStore::Instance().SetFloat(key, value);
}

int SelectablePrefs::GetInt(std::string_view key, int defaultValue) {
  return SelectableStore::Instance().GetInt(key, defaultValue);
}

void SelectablePrefs::SetInt(std::string_view key, int value) {
  SelectableStore::Instance().SetInt(key, value);
}

bool SelectablePrefs::HasKey(std::string_view key) {
  return SelectableStore::Instance().HasKey(key);
}

void SelectablePrefs::DeleteKey(std::string_view key) {
  SelectableStore::Instance().DeleteKey(key);
}

// Saves the serving store alone, whereas `DeleteAll` below empties every store that
// `SelectableStore` knows.
void SelectablePrefs::Save() { SelectableStore::Instance().Save(); }

void SelectablePrefs::SaveInBackground() { SelectableStore::Instance().SaveInBackground(); }

void SelectablePrefs::DeleteAll() { SelectableStore::Instance().DeleteAll(); }

}  // namespace tresk
