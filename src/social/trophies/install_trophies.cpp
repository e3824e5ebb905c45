/*
 * Registers the trophy prize kind and its tile template under one key, "Trophy", plus the balloon
 * panel that tapped trophies and cups open.
 */
#include "social/trophies/install_trophies.h"

#include "data/prizes/extended_prize.h"
#include "navigation/screens.h"
#include "social/trophies/trophy_views.h"

namespace tresk::social {

void InstallTrophies(AppBuilder& app) {
  data::AddPrizeKind<TrophyPrize>(app, "Trophy");
  store::AddPrizeTemplate(app, "Trophy", BuildTrophyPrizeTile);
  navigation::AddPopup(app, kTrophyBalloonPanel, BuildTrophyBalloonPanel);
}

}  // namespace tresk::social
