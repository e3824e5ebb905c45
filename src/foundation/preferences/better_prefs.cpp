/*
 * Keeps typed preferences as text, with both key and value enciphered before they reach
 * SelectablePrefs. Every typed getter and setter goes through GetString and SetString, which work
 * on a cache by plain key in front of the store. A change that need not be saved at once is only
 * marked in the cache, and SaveOnQuit writes the marked entries. The cipher's key and vector come
 * from the settings, from files in the profile, or from fresh random bytes.
 */
#include "foundation/preferences/better_prefs.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/foundation_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/ordered_map.h"
#include "platform/base/static.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/settings.h"

namespace tresk {
namespace {

constexpr std::size_t kSecretSize = Rijndael256::kBlockSize;

/// The damaged files of secrets, as they were set aside.
const Static<List<std::string>> setAside;

// A setting wins, and then the file is not touched. Otherwise a file of the right length is used,
// and failing that a new secret is made and written for the next run.
std::string Secret(std::string_view setting, std::string_view fileName) {
  if (const auto given = Settings::Find(setting)) return FromBase64(*given);
  const std::string path = Profile::Path(fileName);
  if (const auto kept = TryReadFile(path)) {
    if (kept->size() == kSecretSize) return *kept;
    const std::string keptAs = path + ".damaged";
    // Must come before the WriteFile below, which puts the new secret at this same path.
    MoveFile(path, keptAs);
    setAside->Add(keptAs);
    LogError(
        "[BetterPrefs] The key {0} could not be read, and was set aside as {1}; the "
        "enciphered preferences start afresh",
        path, keptAs);
  }
  const std::string secret = SecureRandomBytes(kSecretSize);
  WriteFile(path, secret, FileAccess::OwnerOnly);
  return secret;
}

const Static<Rijndael256> cipher([] {
  return Rijndael256(Secret(BetterPrefs::kKeySetting, "preferences.key"),
                     Secret(BetterPrefs::kVectorSetting, "preferences.vector"));
});

// While changed is true, the value is newer than the one in the store.
struct Pref {
  std::string value;
  bool changed = false;
};

/// The entries that this run has used, by plain key.
const Static<OrderedMap<std::string, Pref>> cache;

// Replaces the cached entry with an unmarked one, so a value just stored is not written again by
// SaveOnQuit.
void Store(std::string_view key, std::string_view value) {
  SelectablePrefs::SetString(BetterPrefs::Encrypt(key), BetterPrefs::Encrypt(value));
  cache->Set(key, {std::string(value)});
}

// Numbers and dates are written alike in every language, since the device's can change. What older
// versions wrote in the device's own form is still read.
template <class T>
struct Stored;

template <>
struct Stored<int> {
  static constexpr std::string_view kName = "int";
  static Optional<int> Read(std::string_view text) { return TryParseInt(text); }
};

template <>
struct Stored<std::int64_t> {
  static constexpr std::string_view kName = "long";
  static Optional<std::int64_t> Read(std::string_view text) { return TryParseInt64(text); }
};

template <>
struct Stored<float> {
  static constexpr std::string_view kName = "float";
  static Optional<float> Read(std::string_view text) {
    return TryParseFloat(text, Culture::Current());
  }
};

template <>
struct Stored<bool> {
  static constexpr std::string_view kName = "bool";
  static Optional<bool> Read(std::string_view text) {
    // Only the exact texts that SetBool writes count; "true" gives no value, and Parse then
    // throws.
    if (text != "0" && text != "1") return {};
    return text == "1";
  }
};

// The default travels as text too: GetInt("x", 5) on a missing key stores "5" and parses that same
// "5" back.
template <class T>
T Parse(std::string_view operation, std::string_view key, std::string_view defaultText) {
  if (const auto value = Stored<T>::Read(BetterPrefs::GetString(key, defaultText))) return *value;
  throw BetterPrefsException(
      Format("{0} - cannot parse {1} to {2}", operation, key, Stored<T>::kName));
}

template <class T>
T ParseExisting(std::string_view operation, std::string_view key) {
  // Without this check, GetString would store an empty text for a missing key, and the parse would
  // then fail with a misleading message. A cached key skips the enciphering that HasKey needs.
  if (!cache->Contains(key) && !BetterPrefs::HasKey(key)) {
    throw BetterPrefsException(Format("{0} - {1} {2} not found", operation, Stored<T>::kName, key));
  }
  return Parse<T>(operation, key, {});
}

}  // namespace

int BetterPrefs::GetInt(std::string_view key, int defaultValue) {
  return Parse<int>("GetInt", key, ToText(defaultValue));
}

std::int64_t BetterPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
  return Parse<std::int64_t>("GetLong", key, ToText(defaultValue));
}

float BetterPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Parse<float>("GetFloat", key, ToText(defaultValue));
}

std::string BetterPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  // The cache comes first because it may hold a change that the store has not received.
  if (const Pref* pref = cache->Find(key)) return pref->value;
  if (HasKey(key))
    return cache->Set(key, {Decrypt(SelectablePrefs::GetString(Encrypt(key)))}).value;
  // After this the key exists, so a later toggle or increment of it finds a value.
  Store(key, defaultValue);
  return std::string(defaultValue);
}

DateTime BetterPrefs::GetDateTime(std::string_view key, DateTime defaultValue) {
  const std::string text = GetString(key, defaultValue.ToString("s"));
  if (const auto date = DateTime::TryParse(text, DateStyle::None, Culture::Current())) return *date;
  const auto older = DateTime::TryParseExact(text, "MM/dd/yyyy HH:mm:ss");
  if (!older)
    throw BetterPrefsException(Format("FPS - GetDateTime - cannot parse {0} to DateTime", key));
  // Rewrites the older form, such as "05/01/2024 10:20:30", as "2024-05-01T10:20:30".
  SetDateTime(key, *older);
  return *older;
}

bool BetterPrefs::GetBool(std::string_view key, bool defaultValue) {
  return Parse<bool>("GetBool", key, defaultValue ? "1" : "0");
}

void BetterPrefs::SetInt(std::string_view key, int value, bool saveToDisk) {
  SetString(key, ToText(value), saveToDisk);
}

void BetterPrefs::SetLong(std::string_view key, std::int64_t value, bool saveToDisk) {
  SetString(key, ToText(value), saveToDisk);
}

void BetterPrefs::SetFloat(std::string_view key, float value, bool saveToDisk) {
  SetString(key, ToText(value), saveToDisk);
}

void BetterPrefs::SetString(std::string_view key, std::string_view value, bool saveToDisk) {
  // The first write of a key in a run goes to the store even with saveToDisk off, so HasKey, which
  // looks only there, can find it. If "n" is unused, SetInt("n", 1, false) stores 1; SetInt("n",
  // 2, false) then only marks 2 in the cache, and the store keeps 1 until SaveOnQuit.
  if (saveToDisk || !cache->Contains(key)) return Store(key, value);
  cache->Set(key, {std::string(value), true});
}

void BetterPrefs::SetDateTime(std::string_view key, DateTime value, bool saveToDisk) {
  SetString(key, value.ToString("s"), saveToDisk);
}

void BetterPrefs::SetBool(std::string_view key, bool value, bool saveToDisk) {
  SetString(key, value ? "1" : "0", saveToDisk);
}

void BetterPrefs::ToggleBool(std::string_view key, bool saveToDisk) {
  SetBool(key, !ParseExisting<bool>("ToggleBool", key), saveToDisk);
}

void BetterPrefs::IncrementInt(std::string_view key, int step, bool saveToDisk) {
  // A missing key throws before anything is written. With "4" stored and a step of 3, the new text
  // is "7".
  SetInt(key, ParseExisting<int>("IncrementInt", key) + step, saveToDisk);
}

void BetterPrefs::IncrementLong(std::string_view key, std::int64_t step, bool saveToDisk) {
  SetLong(key, ParseExisting<std::int64_t>("IncrementLong", key) + step, saveToDisk);
}

void BetterPrefs::IncrementFloat(std::string_view key, float step, bool saveToDisk) {
  SetFloat(key, ParseExisting<float>("IncrementFloat", key) + step, saveToDisk);
}

bool BetterPrefs::HasKey(std::string_view key) { return SelectablePrefs::HasKey(Encrypt(key)); }

void BetterPrefs::DeleteKey(std::string_view key) {
  // Also discards a waiting change, which SaveOnQuit would otherwise write back and so revive the
  // key.
  cache->Remove(key);
  if (HasKey(key)) SelectablePrefs::DeleteKey(Encrypt(key));
}

void BetterPrefs::DeleteAll() {
  cache->Clear();
  SelectablePrefs::DeleteAll();
}

void BetterPrefs::SaveOnQuit() {
  const auto config = Services::GetIfExists<IFoundationConfig>();
  const bool isTraced = config && config->LogsForAnrCheckEnabled();
  // Error is the logger's default level, so these two lines pass where Info would be dropped.
  if (isTraced) ServiceLocator::Log()->Error("BetterPrefs SaveOnQuit started");
  for (const auto& [key, pref] : *cache) {
    // Store sets the entry that the loop is visiting. It copies the value into a new Pref first,
    // and the key is already cached, so no entry is added during the walk. The mark is cleared as
    // well, so a second call writes only changes made since.
    if (pref.changed) Store(key, pref.value);
  }
  if (isTraced) ServiceLocator::Log()->Error("Better Prefs SaveOnQuit ended");
}

std::string BetterPrefs::SetAside() {
  // Builds the cipher if need be, since the list is filled only while its secrets are read. Both
  // files may be in it, which gives two lines.
  cipher.Get();
  return Join("\n", *setAside);
}

// Equal input must give equal text under one key and vector, because entries are looked up by
// their enciphered key. Base64 turns the cipher's raw bytes into text that the store can hold.
std::string BetterPrefs::Encrypt(std::string_view input) {
  return ToBase64(cipher->Encrypt(input));
}

std::string BetterPrefs::Decrypt(std::string_view input) {
  return cipher->Decrypt(FromBase64(input));
}

}  // namespace tresk
