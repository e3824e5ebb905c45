/*
 * Turns meanings into colours and sprite names. SetSurface leaves a mark on a node, SurfaceOf
 * looks it up from a piece below, and ColorOf picks the tone's colour for that surface. The tables
 * are indexed by the enum values, so their rows must keep the enums' order.
 */
#include "ui/kit/theme.h"

#include "platform/engine/scene/component.h"
#include "ui/kit/building.h"

namespace tresk::kit {
namespace {

struct SurfaceMark : Component {
  Surface surface = Surface::Dark;
};

struct ToneLook {
  Color onDark;
  Color onPaper;
};
// One row for each Tone, in its order: Gold is index 2, the third row.
constexpr ToneLook kTones[] = {
    {color::kCream, color::kInk},
    {Color::Hex(0xd5dfc4), Color::Hex(0x87694a)},
    {color::kGold, Color::Hex(0xb86a00)},
    {Color::Hex(0x9af08a), Color::Hex(0x238036)},
    {Color::Hex(0xff9484), Color::Hex(0xc62b28)},
};

struct HueLook {
  std::string_view name;
  Color outline;
};
constexpr HueLook kHues[] = {
    {"green", Color::Hex(0x1c5c24)}, {"gold", Color::Hex(0x8a4a08)}, {"red", Color::Hex(0x751a16)},
    {"blue", Color::Hex(0x16427a)},  {"wood", Color::Hex(0x452510)}, {"grey", Color::Hex(0x5c5750)},
};

}  // namespace

void SetSurface(Node node, Surface surface) { node.GetOrAdd<SurfaceMark>().surface = surface; }

// With no mark found the surface counts as dark, so light colours are the default.
Surface SurfaceOf(Node node) {
  const auto mark = node.GetInParent<SurfaceMark>();
  return mark ? mark->surface : Surface::Dark;
}

Color ColorOf(Tone tone, Surface surface) {
  const ToneLook& look = kTones[static_cast<int>(tone)];
  return surface == Surface::Paper ? look.onPaper : look.onDark;
}

// The family "ui/kit/button" with Hue::Gold gives "ui/kit/button_gold".
std::string SpriteOf(std::string_view family, Hue hue) {
  return std::string(family).append("_").append(kHues[static_cast<int>(hue)].name);
}

Color detail::OutlineOf(Hue hue) { return kHues[static_cast<int>(hue)].outline; }

}  // namespace tresk::kit
