#pragma once

#include <string>
#include <string_view>

#include "platform/base/enum_names.h"
#include "platform/base/ref.h"

namespace tresk {

enum class Platform { Unknown, Editor, Standalone, Android, iOS, Web, WP };
TRESK_ENUM_NAMES(Platform, Unknown, Editor, Standalone, Android, iOS, Web, WP);

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  virtual Platform Value() const = 0;
};

class AndroidPlatform : public RefCounted, public IPlatform {
 public:
  Platform Value() const override { return Platform::Android; }
};

class IOSPlatform : public RefCounted, public IPlatform {
 public:
  Platform Value() const override { return Platform::iOS; }
};

/// The platform that the game is built for.
struct ThisPlatform {
  static constexpr bool kIsIphoneX = false;
  static constexpr bool kIsIOSWithNoASTC = false;

  static Platform Value();
};

struct PlatformHelper {
  /// The version of the device's operating system, as the reports give it: "13" on Android.
  static std::string GetOSVersion();
  /// From the platform's whole operating-system text; "Unknown" where no version can be read.
  static std::string GetOSVersion(Platform platform, std::string_view operatingSystem);
};

}  // namespace tresk
