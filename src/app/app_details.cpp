/*
 * Maps the system's language name to a culture code through a small table, with the current
 * culture as the fallback and "en-US" when an error is thrown.
 */
#include "app/app_details.h"

#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/engine/services/device.h"

namespace tresk::app {

std::string QFApplication::UserCulture() {
  try {
    const std::pair<std::string_view, std::string_view> cultures[] = {{"Italian", "it-IT"},
                                                                      {"English", "en-US"}};
    const std::string& language = Device::SystemLanguage();
    for (const auto& [name, culture] : cultures) {
      // The comparison is exact: "Italian" gives "it-IT", but "italian" would fall through to the
      // warning.
      if (name == language) return std::string(culture);
    }
    LogWarning("Unknown language {0}. defaulting to {1}", language, Culture::Current().name);
    return Culture::Current().name;
  } catch (const Error&) {
    return "en-US";
  }
}

}  // namespace tresk::app
