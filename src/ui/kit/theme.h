#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/scene/node.h"

namespace tresk::kit {

namespace color {
inline constexpr Color kInk = Color::Hex(0x4a2a16);
inline constexpr Color kCream = Color::Hex(0xfff6e0);
inline constexpr Color kGold = Color::Hex(0xffd24a);
inline constexpr Color kFelt = Color::Hex(0x14653f);
inline constexpr Color kWalnut = Color::Hex(0x6b3f22);
inline constexpr Color kRed = Color::Hex(0xdd4438);
inline constexpr Color kGreen = Color::Hex(0x3db54a);
inline constexpr Color kBlue = Color::Hex(0x2f86dc);
inline constexpr Color kOutline = Color::Hex(0x2a140a);
/// Over whatever lies behind a popup.
inline constexpr Color kDim = Color::Hex(0x06100a, 0.72f);
/// The same where words and prizes lie on no card of their own.
inline constexpr Color kDeepDim = Color::Hex(0x06100a, 0.9f);
}  // namespace color

/// Distances between pieces, and from the screen's edge.
inline constexpr float kTight = 8, kGap = 16, kWide = 28, kMargin = 24;
inline constexpr float kTopBarHeight = 116;
/// The least width and height, in screen pixels, of what a finger must be able to tap.
inline constexpr float kFingerPixels = 60;

/// What a text or a glyph means. Its colour follows from that and from the surface it is on.
enum class Tone { Normal, Muted, Gold, Good, Bad };

/// The colours of buttons and bars.
enum class Hue { Green, Gold, Red, Blue, Wood, Grey };

/// Paper takes dark ink. Felt, wood and pictures take light, outlined text.
enum class Surface { Dark, Paper };

/// Tells the pieces built below `node` from now on what they lie on. Frames and cards do it.
void SetSurface(Node node, Surface surface);
Surface SurfaceOf(Node node);

Color ColorOf(Tone tone, Surface surface);
/// The sprite of a family that comes in every hue: "ui/kit/button" or "ui/kit/fill".
std::string SpriteOf(std::string_view family, Hue hue);

}  // namespace tresk::kit
