#pragma once

#include <string>

#include "platform/engine/scene/component.h"

namespace tresk {

/// Finds the player's country, as two letters, once in each run, and keeps it in the preferences.
class CountryHelper : public Component {
 public:
  static constexpr std::string_view kPreferenceKey = "UserCountry";
  /// The address of the service that knows a caller's country. Without one, the language decides.
  static constexpr std::string_view kServiceSetting = "country.url";

  /// The country last found, or else that of the device's language.
  static std::string GetCountry();
  static std::string GetLocale_FromLang();
  /// Asks the service; gives the empty text when that does not know.
  static Task<std::string> GetLocale_Free();

  void Start() override { GetLocale(); }
  void GetLocale() { StartRoutine(StoreCountry()); }

 private:
  Routine StoreCountry();
};

}  // namespace tresk
