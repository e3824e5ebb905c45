/*
 * Checks the training tables that FTUEAction_Helper::GetConfig hands out and the layout of the
 * skip-tutorial popup, both for a signed-in player. The table test needs only the ftue services
 * and reads the returned config directly. The popup test also installs navigation and ui, because
 * it opens the popup through the navigator and then measures the laid-out labels.
 */
#include "data/tables/table_config.h"
#include "ftue/actions/confirm_skip_tutorial.h"
#include "ftue/actions/ftue_action_helper.h"
#include "ftue/install.h"
#include "home/settings/settings_filler.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"

namespace tresk::ftue {
namespace {

class FirstMatchTable : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(FirstMatchTable);

TEST_P(FirstMatchTable, IsBuiltOnTheFirstTrainingTableAndPlayedAgainstBots) {
  StartSignedIn({ftue::Install});
  // Set before GetConfig is asked: under the shipped config a player who joined with 1.0.0 is in
  // ftue_2023, the mode the playMode expectation speaks of.
  Arrange([](server::Player& player) { player.SetData("joinVersion", "1.0.0"); });
  for (const bool currencies : {false, true}) {
    SCOPED_TRACE(currencies);
    // The same values are expected both times, so the first table must not vary with this setting.
    Me()->IsCurrenciesUser = currencies;
    const auto table = FTUEAction_Helper::GetConfig(2, false);
    EXPECT_EQ(table->id, "TableT_2");
    EXPECT_EQ(table->playMode, data::PlayMode::SinglePlayer) << "in the 2023 mode";
    EXPECT_EQ(table->bet.value, 100);
    EXPECT_EQ(table->pointsToWin, 0);
    EXPECT_EQ(table->material, "Table_1");
    EXPECT_FALSE(table->canRematch);
  }
  Me()->IsCurrenciesUser = false;
  const auto treskone = FTUEAction_Helper::GetConfig(4, true);
  EXPECT_EQ(treskone->id, "TableT_S");
  EXPECT_TRUE(treskone->rules.Treskone);
  EXPECT_EQ(treskone->maxPlayers, 4);
}

TEST_P(FirstMatchTable, TheSkipsQuestionFitsItsButtonsAtEverySizeInBothLanguages) {
  StartSignedIn({navigation::Install, ui::Install, ftue::Install});
  Await(ServiceLocator::Navigator()->Open(ftue::kConfirmSkipTutorialPopup));
  for (const Vector2 size :
       {Vector2(720, 1280), Vector2(450, 800), Vector2(1080, 2400), Vector2(768, 1024)}) {
    Screen::Resize(size);
    for (const std::string language : {"en", "it"}) {
      SCOPED_TRACE(language + " " + ToText(size.x));
      Localization::SetLanguage(language);
      // The popup stays open while size and language change, so time has to pass before its labels
      // are measured. Four sizes in two languages make eight layouts.
      StepSeconds(0.5);
      const auto popup = Scenes::FindComponent<ConfirmSkipTutorialFiller>();
      ASSERT_TRUE(popup);
      for (const auto& label : popup->GetNode().GetAllInChildren<Text>()) {
        EXPECT_FALSE(label->Overflows()) << label->GetText();
      }
    }
  }
}

}  // namespace
}  // namespace tresk::ftue
