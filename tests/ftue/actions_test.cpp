#include "data/tables/table_config.h"
#include "ftue/actions/ftue_action_helper.h"
#include "ftue/install.h"
#include "support/game/signed_in_test.h"

namespace tresk::ftue {
namespace {

class FirstMatchTable : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(FirstMatchTable);

TEST_P(FirstMatchTable, IsBuiltOnTheFirstTrainingTableAndPlayedAgainstBots) {
  StartSignedIn({ftue::Install});
  Arrange([](server::Player& player) { player.SetData("joinVersion", "1.0.0"); });
  for (const bool currencies : {false, true}) {
    SCOPED_TRACE(currencies);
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

}  // namespace
}  // namespace tresk::ftue
