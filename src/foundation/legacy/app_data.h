/*
 * Groups the fixed values of the earlier edition by topic. Flags, names and texts are compile-time
 * constants, while addresses and credentials are functions that ask Settings anew on each call.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "foundation/legacy/app_data_prefs.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/settings.h"

// The constants of the earlier edition. Its addresses and credentials are settings, empty when
// unset.
namespace tresk::old::AppData {

namespace Capabilities {
// Worked out at compile time, so the model has to be a constant of the build; on the one named
// here the flag is false.
inline constexpr bool Bluetooth = Device::kModel != "KFSOWI";
inline constexpr bool QuitButton = true;
inline constexpr bool ShowRatePopup = true;
inline constexpr bool Twitter = true;
inline constexpr bool GooglePlus = true;
inline constexpr bool Notifications = true;
}  // namespace Capabilities

namespace Leaderboards {
inline constexpr std::string_view LEADERBOARD_SINGLE = "Single Player Production";
inline constexpr std::string_view LEADERBOARD_MULTI = "Multiplayer Production";
inline constexpr std::string_view LEADERBOARD_FORTUNATO = "Fortunato Production";
inline constexpr std::string_view LEADERBOARD_ABBANDONI = "Abbandoni Production";
// The order differs from the declarations above: index 2 is Abbandoni and index 3 is Fortunato.
// Code that goes by position must follow this list.
inline constexpr std::array ALL = {LEADERBOARD_SINGLE, LEADERBOARD_MULTI, LEADERBOARD_ABBANDONI,
                                   LEADERBOARD_FORTUNATO};
}  // namespace Leaderboards

namespace Links {
// Both texts are fixed in Italian and do not follow the player's language.
inline constexpr std::string_view LinkName = "Scarica gratis Tresk per Android";
inline constexpr std::string_view LinkCaption = "Scarica anche tu questo gioco per sfidarmi!";
inline std::string FacebookShareURL() { return Settings::Get("old.facebookShareUrl", ""); }
inline std::string TwitterShareURL() { return Settings::Get("old.twitterShareUrl", ""); }
inline std::string GoogleShareURL() { return Settings::Get("old.googleShareUrl", ""); }
inline std::string IconURL() { return Settings::Get("old.iconUrl", ""); }
inline std::string RateURL() { return Settings::Get("old.rateUrl", ""); }
}  // namespace Links

namespace Twitter {
// Key and secret are separate settings, so one may be present without the other.
inline std::string Key() { return Settings::Get("old.twitterKey", ""); }
inline std::string Secret() { return Settings::Get("old.twitterSecret", ""); }
}  // namespace Twitter

namespace AppWarp {
// The setting's name does not contain that of the namespace.
inline std::string GoogleProjectNo() { return Settings::Get("old.googleProjectNo", ""); }
inline std::string AppleAppID() { return Settings::Get("old.appleAppId", ""); }
}  // namespace AppWarp

}  // namespace tresk::old::AppData
