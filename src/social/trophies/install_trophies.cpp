#include "social/trophies/install_trophies.h"

#include "navigation/screens.h"
#include "social/trophies/trophy_views.h"
#include "store/prizes/extended_prize.h"

namespace tresk::social {

void InstallTrophies(AppBuilder& app) {
  store::AddPrizeKind<TrophyPrize>(app, "Trophy");
  store::AddPrizeTemplate(app, "Trophy", BuildTrophyPrizeTile);
  navigation::AddPopup(app, kTrophyBalloonPanel, BuildTrophyBalloonPanel);
}

}  // namespace tresk::social
