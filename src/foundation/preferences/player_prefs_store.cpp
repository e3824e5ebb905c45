/*
 * Passes each call of the key-value interface straight to the engine's static `Preferences`. The
 * adapter keeps no values, so reads through it see what `Preferences` holds at that moment.
 */
#include "foundation/preferences/player_prefs_store.h"

#include "platform/base/static.h"
#include "platform/engine/services/preferences.h"

namespace tresk {

// `SelectableStore` tells stores apart by address, so it must be given this one shared object.
PlayerPrefsStore& PlayerPrefsStore::Instance() { return Singleton<PlayerPrefsStore>(); }

std::string PlayerPrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
  // Nothing here checks the stored type, so the interface's rule that a read never converts rests
  // on `Preferences`.
  return Preferences::GetString(key, defaultValue);
}

void PlayerPrefsStore::SetString(std::string_view key, std::string_view value) {
  Preferences::SetString(key, value);
}

float PlayerPrefsStore::GetFloat(std::string_view key, float defaultValue) {
  return Preferences::GetFloat(key, defaultValue);
}

void PlayerPrefsStore::SetFloat(std::string_view key, float value) {
  Preferences::SetFloat(key, value);
}

int PlayerPrefsStore::GetInt(std::string_view key, int defaultValue) {
  return Preferences::GetInt(key, defaultValue);
}

void PlayerPrefsStore::SetInt(std::string_view key, int value) { Preferences::SetInt(key, value); }

bool PlayerPrefsStore::HasKey(std::string_view key) { return Preferences::HasKey(key); }

void PlayerPrefsStore::DeleteKey(std::string_view key) { Preferences::DeleteKey(key); }

void PlayerPrefsStore::Save() { Preferences::Save(); }

void PlayerPrefsStore::SaveInBackground() { Preferences::SaveInBackground(); }

// No key is spared, whoever wrote it, including the marker of `SelectableStore`.
void PlayerPrefsStore::DeleteAll() { Preferences::DeleteAll(); }

}  // namespace tresk
