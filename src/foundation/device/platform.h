#pragma once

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

}  // namespace tresk
