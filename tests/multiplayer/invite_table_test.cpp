/*
 * Checks how GetTableFromChallenge turns an invite into the table to be played: which catalogue
 * table it picks, and which of the invite's custom values it lays over that table. Each test
 * builds a challenge in memory, asks for its table and compares the result with what the tables
 * service holds. Most expectations are read from the catalogue at run time, so they follow the
 * table data when that changes.
 */
#include "multiplayer/invites/invite_table.h"
#include "data/tables/tables_service.h"
#include "foundation/services/services.h"
#include "match/join/match_args.h"
#include "support/game/offline_data.h"
#include "support/runtime_test.h"

namespace tresk::multiplayer {
namespace {

class InviteTables : public RuntimeTest {
 protected:
  static Ref<ChallengeData> Challenge(std::string group, int players, Json customData) {
    return MakeRef<ChallengeData>(
        "party", ChallengeState::Active, MakeRef<match::TreskMatchArgs>(std::move(group), players),
        ChallengeData::Seats(), DateTime::UtcNow(), std::move(customData));
  }
  Ref<data::TableConfig> Catalogue(std::string_view id) const { return tables->GetFromId(0, id); }

  OfflineData data;
  // Members are initialised in the order of declaration, so this lookup has to stay below the
  // OfflineData member to run after it is constructed.
  Ref<data::ITreskKorvexTablesService> tables = Services::Get<data::ITreskKorvexTablesService>();
};

TEST_F(InviteTables, AChallengesRulesReachItsOwnTableOnly) {
  // The invite sends the opposite of whatever the catalogue holds, so the override shows whichever
  // way the table is set.
  const bool napola = Catalogue("Table_1")->rules.Napola;
  const auto challenge = Challenge(
      "Table_Table_1", 2,
      Json::Object(
          {{"tableId", "Table_1"}, {"tableRuleNapola", !napola}, {"tableRuleAceTakesAll", true}}));
  const auto table = GetTableFromChallenge(*challenge, 0);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->rules.Napola, !napola);
  EXPECT_TRUE(table->rules.AceTakesAll);
  // A later match at that table plays by the catalogue's rules.
  EXPECT_EQ(Catalogue("Table_1")->rules.Napola, napola);
}

// A club challenge plays its own target, where 0 is one hand; a target out of bounds, or an invite
// that names none, keeps the table's.
TEST_F(InviteTables, AChallengesTargetIsPlayedAndZeroIsOneHand) {
  const int own = Catalogue("Table_1")->pointsToWin;
  // With a target of its own of 0, the table could not show whether the 0 in the first case was
  // played or ignored.
  ASSERT_GT(own, 0);
  // A value of the wrong kind is dropped, not converted: "5" does not become 5, nor 1.5 become 1.
  // Of the whole numbers, 21 is taken while -1 and 40 leave the table's own target.
  const std::pair<Json, int> cases[] = {{Json(0), 0},    {Json(21), 21},   {Json(-1), own},
                                        {Json(40), own}, {Json("5"), own}, {Json(1.5), own},
                                        {Json(), own}};
  for (const auto& [target, played] : cases) {
    auto data = Json::Object({{"tableId", "Table_1"}});
    // The null case leaves the key out altogether, which makes it the invite that names no target.
    if (!target.IsNull()) data.Set("tablePointsToWin", target);
    const auto table = GetTableFromChallenge(*Challenge("Table_Table_1", 2, data), 0);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->pointsToWin, played) << target.ToString();
  }
}

TEST_F(InviteTables, AreFoundByIdOrByTheirMatchmakingGroup) {
  const auto first = [&](int players, bool treskone) {
    return tables->GetFromMode(0, data::PlayMode::Multiplayer, players, treskone, false, true)
        .First()
        ->id;
  };
  struct Case {
    std::string group;
    int players;
    Json customData;
    std::string table;
  };
  // A tableId in the custom data wins over the group, so the first row gives Table_3. Without one,
  // what follows the "Table_" prefix is looked up as an id, or as normal or treskone play; a group
  // without the prefix finds no table.
  const Case cases[] = {
      {"Table_Table_2", 2, Json::Object({{"tableId", "Table_3"}}), "Table_3"},
      {"Table_Table_2", 2, Json::Object(), "Table_2"},
      {"Table_normal", 2, Json::Object(), first(2, false)},
      {"Table_treskone", 4, Json::Object(), first(4, true)},
      {"Other_Table_2", 2, Json::Object(), ""},
  };
  for (const Case& c : cases) {
    const auto table = GetTableFromChallenge(*Challenge(c.group, c.players, c.customData), 0);
    // No table at all is compared as an empty id, which is what the last case expects.
    EXPECT_EQ(table ? table->id : "", c.table) << c.group;
  }
}

}  // namespace
}  // namespace tresk::multiplayer
