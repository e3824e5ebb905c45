/*
 * Passes reads, writes and deletions to `BetterPrefs`, and both ways of saving to
 * `SelectablePrefs`. The getters ask for the key first, so a missing key gives the caller's
 * default without a read.
 */
#include "backend/client/encrypted_store.h"

#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"

namespace tresk::backend {

// The default is copied into a string, so the result does not depend on how long the caller's view
// lives.
std::string EncryptedStore::GetString(std::string_view key, std::string_view defaultValue) {
  return HasKey(key) ? BetterPrefs::GetString(key, defaultValue) : std::string(defaultValue);
}

float EncryptedStore::GetFloat(std::string_view key, float defaultValue) {
  return HasKey(key) ? BetterPrefs::GetFloat(key, defaultValue) : defaultValue;
}

int EncryptedStore::GetInt(std::string_view key, int defaultValue) {
  return HasKey(key) ? BetterPrefs::GetInt(key, defaultValue) : defaultValue;
}

void EncryptedStore::SetString(std::string_view key, std::string_view value) {
  BetterPrefs::SetString(key, value);
}

void EncryptedStore::SetFloat(std::string_view key, float value) {
  BetterPrefs::SetFloat(key, value);
}

void EncryptedStore::SetInt(std::string_view key, int value) { BetterPrefs::SetInt(key, value); }
bool EncryptedStore::HasKey(std::string_view key) { return BetterPrefs::HasKey(key); }
void EncryptedStore::DeleteKey(std::string_view key) { BetterPrefs::DeleteKey(key); }
// Saving is a step of its own: neither the setters nor the deletions here call it.
void EncryptedStore::Save() { SelectablePrefs::Save(); }
void EncryptedStore::SaveInBackground() { SelectablePrefs::SaveInBackground(); }
void EncryptedStore::DeleteAll() { BetterPrefs::DeleteAll(); }

}  // namespace tresk::backend
