#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/date_time.h"
#include "platform/base/errors.h"

namespace tresk {

/// A stored text does not parse, or a key to toggle or increment was never stored.
class BetterPrefsException : public Error {
 public:
  using Error::Error;
};

/// Typed preferences whose keys and values are enciphered in the selectable store. Reading a
/// missing key stores its default. With `saveToDisk` off, a change to a key that this run has
/// already used waits in memory until the game pauses or quits.
class BetterPrefs {
 public:
  /// Two settings, each 32 bytes in Base64. Unset, they are made once and kept in the profile.
  static constexpr std::string_view kKeySetting = "preferences.cipherKey";
  static constexpr std::string_view kVectorSetting = "preferences.cipherVector";

  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  /// A date is kept to the second, and without its kind.
  static DateTime GetDateTime(std::string_view key, DateTime defaultValue);
  static bool GetBool(std::string_view key, bool defaultValue = true);

  static void SetInt(std::string_view key, int value, bool saveToDisk = true);
  static void SetLong(std::string_view key, std::int64_t value, bool saveToDisk = true);
  static void SetFloat(std::string_view key, float value, bool saveToDisk = true);
  static void SetString(std::string_view key, std::string_view value, bool saveToDisk = true);
  static void SetDateTime(std::string_view key, DateTime value, bool saveToDisk = true);
  static void SetBool(std::string_view key, bool value, bool saveToDisk = true);

  static void ToggleBool(std::string_view key, bool saveToDisk = true);
  static void IncrementInt(std::string_view key, int step = 1, bool saveToDisk = true);
  static void IncrementLong(std::string_view key, std::int64_t step = 1, bool saveToDisk = true);
  static void IncrementFloat(std::string_view key, float step = 1, bool saveToDisk = true);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  /// Empties every preference store, not only the enciphered entries.
  static void DeleteAll();
  /// Hands the waiting changes to the store.
  static void SaveOnQuit();

  /// The damaged files of its key that were set aside when it was first used, one a line: the
  /// enciphered entries then start afresh. Reads the key if it was not yet.
  static std::string SetAside();

  static std::string Encrypt(std::string_view input);
  static std::string Decrypt(std::string_view input);
};

}  // namespace tresk
