#pragma once

#include <string>

#include "club_wars/medieval_war/screens/medieval_war_castle.h"
#include "events/seasonality/seasonality.h"

namespace tresk {
class Image;
}

namespace tresk::club_wars {

/// A season's looks of the war: its home button, the screens' decorations and the castles.
struct MedievalWarSkinUIHomeButton : events::SkinUIHomeButton {
  std::string backgroundMaterial;
  Template helmPrefab;
  Template bobPopup;
  Template bobRun;
  Template bobWin;
  Template bobLose;
  std::string topBanner;
  std::string topGriffin;
  Ref<MedievalWarCastleSkinUI> castleSkin;
};

/// Puts the season's looks on a war screen, once.
class MedievalWarSkinUIHandler : public events::AbstractSkinUIHandler {
 public:
  Handle<Image> background;
  Node eventBeginHelmDecorationAnchor;
  Node eventEndHelmDecorationAnchor;
  Node bobPopupAnchor;
  Node bobRunAnchor;
  Node bobWinAnchor;
  Node bobLoseAnchor;
  List<Handle<Image>> topBanners;
  List<Handle<Image>> topGriffins;
  List<Handle<MedievalWarCastleSkinUIHandler>> castles;

 protected:
  events::ISeasonalityController* Controller() override;
  void InternalFill() override;
};

/// The war's looks when no season gives others.
Ref<MedievalWarSkinUIHomeButton> DefaultMedievalWarSkin();

}  // namespace tresk::club_wars
