#include "minigames/word_game/word_game_install.h"

#include "minigames/hub/minigame_cells.h"
#include "minigames/word_game/word_game_scene.h"
#include "minigames/word_game/word_game_views.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "store/top_bar/top_bar.h"

namespace tresk::minigames {

void InstallWordGame(AppBuilder& app) {
  InstallWordGameScreens(app);
  app.AddAsset<WordGameNotificationSourceSO>();
  // The jackpot's coins and the packs' tokens fly to balances that come in for them.
  store::ShowGainsOn(app, kWordGamePanel);
  // A word's jackpot, and the week's goal that it reached, fly once the next phrase is offered.
  store::ShowGainsOn(app, kNewPhrasePopup);
  app.Add(MinigameCell{
      .id = "guessTheWord",
      .title = "GuessTheWord_Title",
      .description = "GuessTheWord_Cell",
      .art = "minigames/word_game/cell",
      .open = [] { navigation::Opens(kWordGamePanel)(); },
      .notifications =
          [] { return Shared<WordGameNotificationSourceSO>().GetNotificationCount(); }});
}

}  // namespace tresk::minigames
