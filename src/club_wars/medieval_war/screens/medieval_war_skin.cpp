/*
 * Dresses a war screen from the season's skin and builds the skin used without one. The handler's
 * InternalFill reads the inherited Skin, puts its prefabs under the screen's anchors and hands its
 * sprites and castle looks to the listed images and castles. Each part is optional: an unset field
 * or anchor leaves that spot of the screen as it was.
 */
#include "club_wars/medieval_war/screens/medieval_war_skin.h"

#include "club_wars/medieval_war/medieval_war_panel.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

void Place(const Template& prefab, const Node& anchor) {
  if (prefab && anchor) events::AbstractSkinUIHandler::InstantiatePrefab(prefab, anchor);
}

void BuildHelm(Node node) { kit::Icon(node, "Helm", {.sprite = "\U0001FA96", .size = 72}); }

}  // namespace

events::ISeasonalityController* MedievalWarSkinUIHandler::Controller() {
  return &Shared<MedievalWarController>();
}

void MedievalWarSkinUIHandler::InternalFill() {
  // A skin of another type casts to null, and the screen keeps its own looks.
  const auto skin = Skin.As<MedievalWarSkinUIHomeButton>();
  if (!skin) return;
  if (background && !skin->backgroundMaterial.empty()) {
    background->SetSprite(skin->backgroundMaterial);
  }
  // One helm prefab serves both anchors, so a screen with both set gets two instances.
  Place(skin->helmPrefab, eventBeginHelmDecorationAnchor);
  Place(skin->helmPrefab, eventEndHelmDecorationAnchor);
  Place(skin->bobPopup, bobPopupAnchor);
  Place(skin->bobRun, bobRunAnchor);
  Place(skin->bobWin, bobWinAnchor);
  Place(skin->bobLose, bobLoseAnchor);
  if (!skin->topBanner.empty()) {
    for (const auto& image : topBanners) {
      if (image) image->SetSprite(skin->topBanner);
    }
  }
  if (!skin->topGriffin.empty()) {
    for (const auto& image : topGriffins) {
      if (image) image->SetSprite(skin->topGriffin);
    }
  }
  if (skin->castleSkin) {
    for (const auto& castle : castles) {
      if (castle) castle->Fill(skin->castleSkin);
    }
  }
}

Ref<MedievalWarSkinUIHomeButton> DefaultMedievalWarSkin() {
  // Bob prefabs, background, banner and griffin stay unset, so InternalFill skips them.
  auto skin = MakeRef<MedievalWarSkinUIHomeButton>();
  skin->homeButton = Template(BuildMedievalWarHomeButton);
  skin->helmPrefab = Template(BuildHelm);
  auto castle = MakeRef<MedievalWarCastleSkinUI>();
  castle->castleBase = "club_wars/medieval_war/castle";
  castle->castleHoleLeft = "club_wars/medieval_war/cracks";
  castle->castleBaseDestroyed = "club_wars/medieval_war/rubble";
  skin->castleSkin = castle;
  return skin;
}

}  // namespace tresk::club_wars
