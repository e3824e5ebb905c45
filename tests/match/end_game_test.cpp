/*
 * Checks which table unlocks are announced after a match, by comparing the player's counts before
 * and after it. The tables and userdata are built in memory.
 */
#include "match/end_game/end_game_ui.h"
#include "support/game/offline_data.h"
#include "support/runtime_test.h"

namespace tresk::match {
namespace {

class Unlocks : public RuntimeTest {
 public:
  static Ref<data::TableConfig> Opens(const std::string& id, const std::string& parameter,
                                      int threshold) {
    auto table = MakeRef<data::TableConfig>();
    table->id = id;
    table->unlockAction = data::UnlockAction{.threshold = threshold, .parameter = parameter};
    return table;
  }

  OfflineData data;
};

// A count that reaches its table's threshold is announced, one already past it is not, and one
// that no table counts is passed over.
TEST_F(Unlocks, AnnouncesTheCountsThatStillOpenATable) {
  data.SetUserdata("unlockActions.wins.Table_1", "1");
  data.SetUserdata("unlockActions.wins.Table_2", "4");
  // Must be taken between the two rounds of writes: it keeps wins.Table_1 at 1 and wins.Table_2 at
  // 4 as the old values.
  const auto before = data.user->Snapshot();
  data.SetUserdata("unlockActions.wins.Table_1", "2");
  data.SetUserdata("unlockActions.wins.Table_2", "5");
  data.SetUserdata("unlockActions.wins.Table_3", "1");
  // Only Table_2 qualifies, as its count goes from 1 to 2 with a threshold of 2. Table_2b needs 9,
  // and Table_3 needed 4, which its count had before. The first table is given no unlock action.
  const List<Ref<data::TableConfig>> tables = {
      MakeRef<data::TableConfig>(), Opens("Table_2", "wins.Table_1", 2),
      Opens("Table_2b", "wins.Table_1", 9), Opens("Table_3", "wins.Table_2", 4)};

  const auto progress = UnlockProgress(tables, data.user->GetUnlockActionDelta(*before), *before);
  ASSERT_EQ(progress.Count(), 1);
  EXPECT_EQ(progress[0].tableConfig->id, "Table_2");
  EXPECT_EQ(progress[0].oldValue, 1);
  EXPECT_EQ(progress[0].newValue, 2);
}

}  // namespace
}  // namespace tresk::match
