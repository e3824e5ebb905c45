#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/layout_element.h"
#include "ui/background/background_manager.h"
#include "ui/background/scenery.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::ui {
namespace {

constexpr Vector2 kLogoSize{600, 480};
/// The logo's width: its k stays clear of home's right column, which stands beside it on a narrow
/// screen.
constexpr float kLogoWidth = 480;
/// Home's play button and the row under it.
constexpr float kRoomHeight = 128 + kit::kGap + 96;

}  // namespace

// One picture cut to the window's shape would lose the lights or the cards.
void AddScenery(const Node& screen) {
  const Node scenery = kit::Layer(screen, "Scenery");
  const Node backdrop = screen.Find("Backdrop");
  scenery.SetSiblingIndex(backdrop ? backdrop.SiblingIndex() + 1 : 0);
  // The felt reaches down under the banner's room, which shows it where no banner came.
  const Node underBanner = kit::Layer(scenery, "UnderTheBanner");
  underBanner.Add<InverseContainerManager>().source = screen;
  kit::Backdrop(underBanner, "ui/scenery/felt");
  scenery.Add<OwnBackdrop>();
  const auto lights =
      kit::Picture(scenery, "Lights", "ui/scenery/lights").DockTop({.top = kit::kTopBarHeight});
  const Vector2 size = lights->GetSprite()->Size();
  lights.Add<AspectRatioFitter>(AspectMode::WidthControlsHeight, size.x / size.y);
  kit::Picture(scenery, "Left", "ui/scenery/cards_left").At(anchor::kBottomLeft);
  kit::Picture(scenery, "Right", "ui/scenery/cards_right").At(anchor::kBottomRight);
}

kit::Box AddSceneryColumn(Node column) {
  kit::Spacer(column).Grow(3);
  // A few times as the screen shows, so that home, left alone, is still.
  kit::Bob(
      kit::Picture(kit::Area(column, "Emblem", kLogoSize), "Logo", "app/logo", kLogoWidth).node, 8,
      3);
  kit::Spacer(column);
  const kit::Box room = kit::Column(column, "Room", {.align = anchor::kTop});
  room.node.GetOrAdd<LayoutElement>().SetMinHeight(kRoomHeight);
  kit::Spacer(column).Grow(2);
  return room;
}

}  // namespace tresk::ui
