/*
 * Scales density-independent units to pixels by the screen's density over 160, and picks a banner
 * height from the screen's width.
 */
#pragma once

#include "platform/engine/services/screen.h"

namespace tresk {

/// Converts the density-independent units in which banners are measured.
struct NativeUtils {
  static constexpr float kDefaultDpi = 160;

  static float Dpi() { return Screen::Dpi() > 0 ? Screen::Dpi() : kDefaultDpi; }
  static float DpiScale() { return Dpi() / kDefaultDpi; }
  static float DeviceScale() { return DpiScale(); }
  static float ConvertFromNativeToPixels(float value) { return DpiScale() * value; }

  // At 320 dpi, 720 units are 1440 pixels: a screen 1080 wide gets 50, one 1600 wide gets 90, and
  // exactly 1440 still gets 50.
  static float SmartBannerHeight() {
    return ConvertFromNativeToPixels(720) >= Screen::Size().x ? 50 : 90;
  }
  static float SmartBannerHeightInPixels() {
    return ConvertFromNativeToPixels(SmartBannerHeight());
  }
};

}  // namespace tresk
