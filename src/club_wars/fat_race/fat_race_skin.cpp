/*
 * Builds the race's skin in layers: the landscape that the game carries fills the colours and
 * scenery first, then a record overrides whichever of them it names. A key without a usable value
 * leaves the earlier layer standing, so a partial record still gives a complete landscape. Lists
 * of objects and the home button are taken over from the common skin when one is passed.
 */
#include "club_wars/fat_race/fat_race_panel.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/sprite.h"

namespace tresk::club_wars {
namespace {

/// The landscape that the game carries, the same as the default season's bundle draws.
constexpr char kLandscape[] = "server/bundles/skin_default_fatrace/";

Ref<Sprite> Landscape(const char* name) { return Sprite::Load(std::string(kLandscape) + name); }

// Text that does not parse as a colour gives the fallback, so a bad entry costs the skin that one
// colour and nothing else.
Color ColourOf(const Json& record, const char* key, Color fallback) {
  return Color::Parse(record[key].StringOr("")).value_or(fallback);
}

// The name is captured by value because the template can run long after the caller's string is
// gone.
Template PictureOf(std::string sprite) {
  return [sprite](Node node) { node.Add<Image>(sprite).SetPreserveAspect(true); };
}

}  // namespace

Ref<FatRaceSkinUIHomeButton> DefaultFatRaceSkin() {
  auto skin = MakeRef<FatRaceSkinUIHomeButton>();
  skin->skyColor1 = Color::Hex(0x7fcbf5);
  skin->skyColor2 = Color::Hex(0xe4f6ff);
  skin->groundSprite = Landscape("ground");
  skin->hills = Landscape("hills");
  skin->flower = Landscape("flower");
  skin->tree = Landscape("tree");
  skin->cityA = Landscape("city_a");
  skin->cityB = Landscape("city_b");
  return skin;
}

Ref<events::SkinUI> ReadFatRaceSkin(Ref<events::SkinUI> common, const Json& record,
                                    const std::string& bundle) {
  auto skin = DefaultFatRaceSkin();
  if (common) {
    skin->addObjects = common->addObjects;
    skin->hideObjects = common->hideObjects;
    // Only a common skin of the home-button kind has a button to hand over; for another kind the
    // cast gives null and the default skin's own stays.
    if (const auto home = common.As<events::SkinUIHomeButton>())
      skin->homeButton = home->homeButton;
  }
  // Leaves `into` alone when the record gives no name. With "hills" set to "h1" and no "tree", the
  // hills load from the bundle's "/h1" and the tree stays the carried one.
  const auto sprite = [&](const char* key, Ref<Sprite>& into) {
    const std::string name = record[key].StringOr("");
    if (!name.empty()) into = Sprite::Load(bundle + "/" + name);
  };
  const auto picture = [&](const char* key, Template& into) {
    const std::string name = record[key].StringOr("");
    if (!name.empty()) into = PictureOf(bundle + "/" + name);
  };
  picture("background", skin->background);
  picture("hat", skin->hat);
  if (record.Contains("bobGraphicElements")) {
    for (const auto& element : record["bobGraphicElements"].Items()) {
      skin->bobGraphicElements.Add({element["name"].StringOr(""),
                                    Sprite::Load(bundle + "/" + element["sprite"].StringOr(""))});
    }
  }
  skin->skyColor1 = ColourOf(record, "skyColor1", skin->skyColor1);
  skin->skyColor2 = ColourOf(record, "skyColor2", skin->skyColor2);
  sprite("groundSprite", skin->groundSprite);
  sprite("hills", skin->hills);
  sprite("flower", skin->flower);
  sprite("tree", skin->tree);
  sprite("cityA", skin->cityA);
  sprite("cityB", skin->cityB);
  return skin;
}

}  // namespace tresk::club_wars
