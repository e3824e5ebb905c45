/*
 * Tests tables as built from single records and as served by the tables service from a catalogue.
 * Inline JSON is turned straight into a TableConfig for the checks of parsing and prizes, while
 * lookups go through the service over registered records. The last test reads the shipped
 * catalogue and checks that its tables can be opened one after another from a first free one.
 */
#include <gmock/gmock.h>

#include "data/tables/rule_settings.h"
#include "data/tables/tables_service.h"
#include "foundation/services/services.h"
#include "platform/engine/services/asset_files.h"
#include "support/game/offline_data.h"
#include "support/runtime_test.h"

namespace tresk::data {
namespace {

using enum CurrencyType;
using testing::ElementsAre;

class Tables : public RuntimeTest {
 protected:
  static TableConfig Table(std::string_view json) {
    return TableConfig(FromJson<SerializationTableConfig>(json, JsonMode::Fields));
  }
  static List<std::string> Ids(const List<Ref<TableConfig>>& tables) {
    return tables.Select([](const auto& table) { return table->id; });
  }

  OfflineData data;
  Ref<ITreskKorvexTablesService> tables = Services::Get<ITreskKorvexTablesService>();
};

TEST_F(Tables, AreBuiltFromTheirRecords) {
  const auto table = Table(R"({"_id":"x","playMode":"multiplayer","rebello":true,
    "bet":{"type":"coins","value":5},"fee":{"type":"Tokens","value":1},
    "korvexFee":{"id":"currency.gems","amount":9},"unlockAction":{"parameter":"wins"},
    "unlockDate":"2030-01-02T03:00:00+02:00","expirationDate":"soon",
    "tableExtraCost":[{"id":"warbomb","amount":2}],"chat":{"enabled":false}})");
  EXPECT_EQ(table.matchmakingGroup, "Table_x");
  // Lower-case "multiplayer" is not recognised and gives the single-player mode.
  EXPECT_EQ(table.playMode, PlayMode::SinglePlayer);
  EXPECT_EQ(table.rules, rules::GameMode{.GoldKing = true});
  EXPECT_EQ(table.bet, Currency(Coins, 5));
  // The korvexFee is preferred to the plain fee when both are given.
  EXPECT_EQ(table.fee, Currency(Gems, 9));
  EXPECT_FALSE(table.unlockAction);
  // Dates are kept in UTC, 03:00 at +02:00 being 01:00; text that is no date gives the minimum.
  EXPECT_EQ(table.unlockDate, DateTime(2030, 1, 2, 1));
  EXPECT_EQ(table.expirationDate, DateTime::MinValue());
  EXPECT_EQ(table.BombTableCost(), Currency(Bombs, 2));
  EXPECT_FALSE(table.GoldenPassTableTicket());
  EXPECT_FALSE(table.ChatEnabled());
  EXPECT_EQ(Table("{}").BombTableCost(), Currency());
}

TEST_F(Tables, PrizesRoundToTheEvenHundred) {
  auto fixed = Table(R"({"bet":{"value":500},"betWinMulti":1.9,"fee":{"type":"Tokens","value":100},
    "feeWinMulti":[{"w":1,"v":2.5}],
    "korvexVideoMultipliers":[{"id":"coins","amount":2},{"id":"tokens","amount":1.5}]})");
  fixed.SetJackpot({Coins, 1});
  // 500 * 1.9 = 950 lies halfway and goes to the even hundred, 1000, as 850 goes to 800 below. The
  // jackpot of 1 set before is ignored, since this table computes its own.
  EXPECT_EQ(fixed.Jackpot().value, 1000);
  EXPECT_EQ(Table(R"({"bet":{"value":850},"betWinMulti":1})").Jackpot().value, 800);
  // The fee prize is not rounded to hundreds: 100 * 2.5 = 250.
  EXPECT_EQ(fixed.FixedFeeJackpot(), Currency(Tokens, 250));
  // Coins give 1275 * 2 = 2550, rounded to 2600; tokens 7 * 1.5 = 10.5, rounded to the even 10; XP
  // has no multiplier and stays.
  EXPECT_THAT(fixed.GetMultipliedForVideo({{Coins, 1275}, {Tokens, 7}, {XP, 3}}),
              ElementsAre(Currency(Coins, 2600), Currency(Tokens, 10), Currency(XP, 3)));

  // A weighted table gets no jackpot from its bet: it is 0 until one is set.
  auto weighted = Table(R"({"bet":{"value":500},"betType":"Weighted","feeWinMulti":[{},{}]})");
  EXPECT_EQ(weighted.Jackpot().value, 0);
  weighted.SetJackpot({Coins, 1500});
  EXPECT_EQ(weighted.Jackpot().value, 1500);
  EXPECT_FALSE(weighted.FixedFeeJackpot());
}

TEST_F(Tables, OnlySinglePlayerTablesFollowTheSettings) {
  // Both settings are changed before the tables are created, and only the single-player one shows
  // them in its group and rules.
  Singleton<RuleSettings>().MatchLength.SetValue(1);
  Singleton<RuleSettings>().Asso.SetValue(true);
  const auto single = TableConfig::CreateTreskBaseConfig(PlayMode::SinglePlayer);
  const auto online = TableConfig::CreateTreskBaseConfig(PlayMode::Multiplayer);
  EXPECT_EQ(single->matchmakingGroup, "mmgroup_2_21");
  EXPECT_EQ(single->rules, rules::GameMode{.AceTakesAll = true});
  EXPECT_EQ(online->matchmakingGroup, "mmgroup_2_11");
  EXPECT_EQ(online->rules, rules::GameMode{});

  EXPECT_EQ(TableConfig::TutorialTable(4)->id, "TableT_2");
  EXPECT_FALSE(TableConfig::TutorialTable(4)->IsTutorialTable());
  EXPECT_TRUE(TableConfig::TutorialTable(3)->IsTutorialTable());
  EXPECT_EQ(TableConfig::TutorialTable(9)->material, "Table_Tutorial");
}

TEST_F(Tables, LookupsFilterByLeagueAndGiveNewObjects) {
  const std::string mode = R"("playMode":"Tutorial","players":2,)";
  const List<std::string> records = {
      "{" + mode + R"("_id":"a","visible":true,"bet":{"value":9}})",
      "{" + mode + R"("_id":"b","visible":true,"bet":{"value":1}})",
      "{" + mode + R"("_id":"c","sortOrder":-5,"inactiveForLeagues":[0,3]})"};
  TablesConfig older;
  for (const auto& json : records) {
    // Each record goes to both catalogues, the service's and the older list, under its own id.
    older.elements.Add(FromJson<Ref<SerializationTableConfig>>(json));
    data.SetConfig<SerializationTableConfig>(json, older.elements.Last()->id);
  }
  const auto tutorial = PlayMode::Tutorial;
  // sortOrder comes first, then the bet: c has -5, and b costs 1 against 9 for a. League 0 does
  // not filter here, so c is listed although it names 0 as inactive.
  EXPECT_THAT(Ids(tables->GetFromPlayMode(0, tutorial, false)), ElementsAre("c", "b", "a"));
  EXPECT_THAT(Ids(tables->GetFromPlayMode(0, tutorial, true)), ElementsAre("b", "a"));
  EXPECT_THAT(Ids(tables->GetFromMode(3, tutorial, 2, false, false, false)), ElementsAre("a", "b"));
  EXPECT_FALSE(Ids(tables->GetAll(3, false)).Contains("c"));
  EXPECT_FALSE(tables->GetFromId(3, "c"));
  // Each lookup builds a new object, so a rule changed on one result does not reach the next.
  tables->GetFromId(0, "c")->rules.Napola = true;
  EXPECT_FALSE(tables->GetFromId(0, "c")->rules.Napola);

  EXPECT_FALSE(older.GetFromId(0, "c"));
  EXPECT_THAT(Ids(older.GetAll(3, true)), ElementsAre("a", "b", "c"));
  EXPECT_THAT(Ids(older.GetAll(1, true)), ElementsAre("a", "b"));
}

TEST_F(Tables, TheShippedCatalogueIsALadderThatCanBeClimbed) {
  for (const auto& [players, treskone] : {std::pair(2, false), {4, false}, {4, true}}) {
    EXPECT_EQ(tables->GetFromMode(0, PlayMode::Training, players, treskone, false, true).Count(),
              1);
    const auto ladder =
        tables->GetFromMode(0, PlayMode::Multiplayer, players, treskone, true, true);
    ASSERT_GE(ladder.Count(), 5);
    EXPECT_TRUE(ladder[0]->free && !ladder[0]->unlockAction && ladder[0]->Jackpot().value > 0);
    // A table opens with wins at an earlier table of its own mode.
    const std::string wins = treskone ? "winsS." : Format("wins{0}.", players);
    List<std::string> earlierWins;
    for (const auto& table : ladder) {
      SCOPED_TRACE(table->id);
      EXPECT_EQ(table->matchmakingGroup.ends_with('2'), players == 2);
      EXPECT_TRUE(AssetFiles::Find("match/tables/" + table->material + "/felt", ".svg"));
      EXPECT_TRUE(table->free || table->IsWeighted() || table->Jackpot().value > table->bet.value);
      // The table's own key is added after both checks, so a table cannot be opened by its own
      // wins, and a material used twice in one mode fails.
      EXPECT_TRUE(!table->unlockAction || earlierWins.Contains(table->unlockAction->parameter));
      EXPECT_FALSE(earlierWins.Contains(wins + table->material));
      earlierWins.Add(wins + table->material);
    }
  }
  for (const auto& record : RemoteConfig()->SyncAll<SerializationTableConfig>()) {
    EXPECT_EQ(record->ConfigName, record->id);
  }
  // Distinct drops repeated groups, so equal counts mean that no two tables share a matchmaking
  // group.
  const auto all = tables->GetAll(0, false);
  EXPECT_EQ(all.Distinct([](const auto& table) { return table->matchmakingGroup; }).Count(),
            all.Count());
}

}  // namespace
}  // namespace tresk::data
