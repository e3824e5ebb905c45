/*
 * Declares a static front for the selected store, so callers need no store object.
 */
#pragma once

#include <string>
#include <string_view>

namespace tresk {

/// The game's preferences, in whichever store `SelectableStore` has selected.
class SelectablePrefs {
 public:
  // The defaults repeat those of `IKeyValueStore`; keep them equal, so that a read gives the same
  // result by either route.
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Waits for the disk, unlike `SaveInBackground`.
  static void Save();
  static void SaveInBackground();
  static void DeleteAll();
};

}  // namespace tresk
