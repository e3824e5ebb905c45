#pragma once

#include <string>
#include <string_view>

namespace tresk {

/// What the game may ask about the machine. It answers as an Android phone, since that is what the
/// servers and their configuration know.
class Device {
 public:
  static constexpr std::string_view kPlatform = "Android";
  static constexpr std::string_view kModel = "Tresk Desktop";
  static constexpr std::string_view kOperatingSystem = "Android OS 13 / API-33";
  static constexpr int kSdkLevel = 33;

  /// That of the profile.
  static const std::string& UniqueId();
  static std::string Name();
  static int MemoryMegabytes();

  /// "Italian" or "English"; English until it is set.
  static const std::string& SystemLanguage();
  /// Takes "it", "en" or a locale such as "it_IT.UTF-8", and sets the current culture too.
  static void SetSystemLanguage(std::string_view locale);
  /// The locale that the user's environment asks for.
  static std::string DesktopLocale();

  /// True unless a test has cut the network.
  static bool IsNetworkReachable();
  static void SetNetworkReachable(bool reachable);
};

}  // namespace tresk
