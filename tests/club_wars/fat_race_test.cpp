/*
 * Checks the club race from its parsed state up to the screen. FatRaceTest builds a FatRaceData
 * from JSON and either asks it directly or places it in the shared controller as cachedContext,
 * which donations then change on the spot. FatRaceRedeemTest runs the controller against a server
 * whose race handlers are replaced, to see what is paid, shown and logged. The remaining tests
 * cover the leaderboard's bar, scale and row layout, the markers of days already seen, and the
 * mission's complete button.
 */
#include "app/bundles/asset_bundle_manager.h"
#include "club_wars/fat_race/fat_race_authority.h"
#include "club_wars/fat_race/fat_race_controller.h"
#include "club_wars/fat_race/fat_race_leaderboards.h"
#include "club_wars/fat_race/fat_race_operations.h"
#include "club_wars/leaderboard_bar.h"
#include "clubs/brunos_club.h"
#include "clubs/install.h"
#include "data/services/i_asset_bundle_manager.h"
#include "foundation/services/service_locator.h"
#include "navigation/install.h"
#include "platform/base/archive.h"
#include "platform/base/text.h"
#include "server/core/call.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/rewards/rewards.h"
#include "store/prizes/prizes_install.h"
#include "support/engine/engine_test.h"
#include "support/game/chat_channels.h"
#include "support/game/navigation_test.h"
#include "support/game/offline_data.h"
#include "ui/install.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"
#include "ui/time/scheduler.h"

namespace tresk::club_wars {
namespace {

DateTime Now() { return ui::AppClock()->UtcNow(); }

// The doubled braces are escapes for Format and come out as single ones. The id serves as the
// club's name too.
std::string Club(const std::string& id, int rank, int64_t score) {
  return Format(R"({{"team": {{"_id": "{0}", "name": "{0}"}}, "rank": {1}, "score": {2}}})", id,
                rank, score);
}

/// A player "anna" of the club "a", and the race's configuration.
class FatRaceTest : public EngineTest {
 public:
  FatRaceTest() {
    data.user->UserId = "anna";
    data.user->myTeam.id = "a";
    data.SetConfig<FatRaceConfig>(R"({"resourceId": "flour", "roundSize": 5, "refreshPeriod": 30,
        "prizeCount": 3, "boostMissionShortCode": "fatRace.rocket"})");
  }

  // The three required lists are written first and the given fields after them. A test that passes
  // its own "team" therefore repeats that key, and relies on the later value taking the place of
  // the empty list.
  static Ref<FatRaceData> State(const std::string& fields) {
    return MakeRef<FatRaceData>(
        FromJson<FatRace_Response>(R"({"team": [], "player": [], "excluded": [])" +
                                   (fields.empty() ? "" : ", " + fields) + "}"));
  }

  OfflineData data;
  FatRaceController& controller = Shared<FatRaceController>();
};

TEST_F(FatRaceTest, TheStateTakesTheConfigurationsIngredientAndNeedsItsThreeLists) {
  const auto state = State(R"("resourceId": "", "resourceCurrencyId": "")");
  // An answer without a usable resourceId falls back to the configuration's "flour", while
  // "tomato" below shows that an id in the answer wins. Absent prizes become empty lists, but an
  // absent "excluded" is a FormatError.
  EXPECT_EQ(state->ResourceId, "flour");
  EXPECT_EQ(state->ResourceCurrencyId, "");
  EXPECT_TRUE(state->Prizes.IsEmpty());
  EXPECT_TRUE(state->PrizePreviews.IsEmpty());
  EXPECT_EQ(State(R"("resourceId": "tomato")")->ResourceId, "tomato");
  EXPECT_THROW(FatRaceData(FromJson<FatRace_Response>(R"({"team": [], "player": []})")),
               FormatError);
}

TEST_F(FatRaceTest, TheRocketAndTheMissionFollowTheMultiplierAndTheClock) {
  // The rocket flies while the multiplier is above 1, whether or not the mission is completed.
  // BoostMissionCompleted needs the completed flag and a multiplier back at 1, so it turns true
  // only after the rocket has ended.
  for (const auto& [completed, multiplier, rocket, over] : {std::tuple{false, 1, false, false},
                                                            {false, 2, true, false},
                                                            {true, 2, true, false},
                                                            {true, 1, false, true}}) {
    auto state = State({});
    state->boostMissionCompleted = completed;
    state->boostMissionMultiplierActive = multiplier;
    EXPECT_EQ(state->RocketActive(), rocket) << multiplier;
    EXPECT_EQ(state->BoostMissionCompleted(), over) << completed << multiplier;
  }
  auto state = State({});
  // A start equal to the present moment is neither active nor in the future, so both limits are
  // strict. This holds only while the clock stands still between setting the start and asking.
  state->boostMission.missionStartTime = Now();
  state->boostMission.missionEndTime = Now() + TimeSpan::FromHours(8);
  EXPECT_FALSE(state->MissionActive()) << "a mission that starts now";
  EXPECT_FALSE(state->CurrentMissionInTheFuture());
  state->boostMission.missionStartTime = Now() + TimeSpan::FromSeconds(1);
  EXPECT_TRUE(state->CurrentMissionInTheFuture());
}

TEST_F(FatRaceTest, TheRocketRunsUntilTheLastRocketEndsNotLastWeeksFirst) {
  const auto rocket = [](DateTime expiration) {
    return Json::Object({{"type", "fatRace.rocket"}, {"expiration", expiration.ToString("O")}});
  };
  const DateTime lastWeek = Now().AddDays(-7), inAnHour = Now().AddHours(1);
  // Both items have the type named by boostMissionShortCode. The expired one comes first in the
  // list, so taking the first match would give last week's time.
  data.inventory->Receive(
      Json::Object({{"items", Json::Array({rocket(lastWeek), rocket(inAnHour)})}}));
  EXPECT_EQ(State({})->RocketTimer(), inAnHour);
}

TEST_F(FatRaceTest, TheClubWinsWithinThePrizeCountAndKeepsItsStockWhenTheBoardsChange) {
  // With a prizeCount of 3, rank 3 still wins and rank 4 does not. A club that is missing from the
  // list counts as having no prize.
  for (const auto& [rank, wins] : {std::pair{3, true}, {4, false}}) {
    const auto state = State(R"("team": [)" + Club("b", 1, 9) + "," + Club("a", rank, 5) + "]");
    EXPECT_EQ(state->TeamHasPrize(), wins) << rank;
  }
  EXPECT_FALSE(State(R"("team": [)" + Club("b", 1, 9) + "]")->TeamHasPrize()) << "not listed";
  auto state = State({});
  state->ResourceQuantity = 7;
  state->boostMissionMultiplierActive = 2;
  // The new state carries only boards. Its own stock and multiplier must not overwrite the 7 and
  // the 2 set here.
  state->UpdateLeaderboards(*State(R"("team": [)" + Club("a", 1, 5) + "]"));
  EXPECT_EQ(state->TeamsLeaderboard.Count(), 1);
  EXPECT_EQ(state->ResourceQuantity, 7);
  EXPECT_EQ(state->boostMissionMultiplierActive, 2);
}

TEST_F(FatRaceTest, DonationsShowAtOnceAndTheClubPassesOneClubAtATime) {
  // Each ingredient counts double, so the club's score goes 0, 2, 4, 14 as 1, 1 and 5 are given.
  // The stock would go 5, 4, 3, -2 and stops at 0.
  controller.cachedContext = State(R"("team": [)" + Club("c", 1, 10) + "," + Club("b", 2, 4) + "," +
                                   Club("a", 3, 0) + R"(], "boostMissionMultiplierActive": 2)");
  controller.cachedContext->ResourceQuantity = 5;
  List<int> eaten;
  controller.EatIngredient.Subscribe(kNoOwner, [&](int multiplier) { eaten.Add(multiplier); });
  controller.AddResourceLocal(1);
  // A reference to the live list, so each check below sees the order after the latest donation.
  const auto& rows = controller.cachedContext->TeamsLeaderboard;
  EXPECT_EQ(rows[2].team->ID(), "a") << "2 does not pass 4";
  ASSERT_EQ(controller.cachedContext->PlayersLeaderboard.Count(), 1);
  // The first donation creates the player's row with a score of 0 and does not count itself. The
  // later two add 2 and 10, which gives the 12 expected below.
  EXPECT_EQ(controller.cachedContext->PlayersLeaderboard[0].score, 0) << "a first row";
  controller.AddResourceLocal(1);
  EXPECT_EQ(rows[2].team->ID(), "a") << "4 equals 4";
  controller.AddResourceLocal(5);
  // Passing takes a higher score, not an equal one, and a donation moves the club up by one row at
  // most. The club that was passed takes the rank left free.
  EXPECT_EQ(rows[1].team->ID(), "a") << "one place only, though 14 passes 10 too";
  EXPECT_EQ(rows[1].rank, 2);
  EXPECT_EQ(rows[1].score, 14);
  EXPECT_EQ(rows[2].rank, 3);
  EXPECT_EQ(controller.cachedContext->PlayersLeaderboard[0].score, 12);
  EXPECT_EQ(controller.cachedContext->ResourceQuantity, 0) << "never below nothing";
  // The event carries the multiplier, not the amount given, and fires once for each donation.
  EXPECT_EQ(eaten, List<int>({2, 2, 2}));
}

TEST_F(FatRaceTest, EachLoadReplacesTheOneReloadThatWaitsForTheServer) {
  const auto scheduler = Spawn<ui::Scheduler>();
  ServiceLocator::Provide<ui::Scheduler>(scheduler);
  controller.ScheduleReload(Now() + TimeSpan::FromMinutes(5));
  controller.ScheduleReload(Now() + TimeSpan::FromMinutes(6));
  // Unschedule returns how many entries it removed under the tag: two calls to ScheduleReload must
  // have left one.
  EXPECT_EQ(scheduler->Unschedule(kFatRaceReloadTag), 1);
}

void InstallBundles(AppBuilder& app) {
  app.AddService<app::AssetBundleManager, data::IAssetBundleManager>(
      ServiceLocator::Provide<data::IAssetBundleManager>);
}

/// The player in Bruno's club, against a race whose standings list other clubs only and whose
/// prize the server pays.
class FatRaceRedeemTest : public clubs::InBrunosClubTest {
 protected:
  void SetUp() override {
    // The hook is set before the base class's SetUp and before the game starts, so that the
    // replaced handlers are there for the first call.
    server.install = [this](server::ServerBuilder& builder) {
      builder.ReplaceRpc(FatRace_LoadLeaderboards::kId, [](server::Call&, const Json&) {
        return Json::Parse(R"({"team": [)" + Club("elsewhere", 1, 90) + R"(], "player": [],
            "excluded": [], "prizes": [{"type": "Coins", "value": 3000}]})");
      });
      // The handler captures the fixture and reads paidData when it is called, so a test can still
      // change the payment after SetUp has run.
      builder.Use<server::RewardKinds>().handlers.Set(
          kFatRaceReward, [this](server::Call&, const Json&) {
            ++paid;
            return server::Redemption{.redeemed = true, .data = paidData};
          });
      builder.ReplaceRpc(FatRace_CompleteBoostMission::kId, [](server::Call&, const Json&) {
        // The ingredients were spent on another device since this one last heard of them.
        throw server::Conflict("Not enough ingredients for the mission");
        // Never reached, but it gives the lambda the return type Json. With the throw alone the
        // type would be deduced as void.
        return Json();
      });
    };
    InBrunosClubTest::SetUp();
    StartInBrunosClub({navigation::Install, ui::Install, store::InstallPrizes, InstallBundles,
                       InstallChatChannels, clubs::Install});
  }
  int paid = 0;
  /// What the server says it paid; none leaves the chest to the state's prizes.
  Json paidData = Json::Array();
};
INSTANTIATE_TEST_SUITE_P(, FatRaceRedeemTest, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

TEST_P(FatRaceRedeemTest, APaidPrizeIsHandedOverThoughTheStandingsLackTheClub) {
  auto& controller = Shared<FatRaceController>();
  // The server sends no list of what it paid here, so the chest falls back to the prize of 3000
  // coins in the loaded state. That has to work although the club has no row, and without adding
  // one.
  const auto prizes = Await(controller.RedeemChest());
  EXPECT_EQ(paid, 1);
  ASSERT_EQ(prizes.Count(), 1) << "the server has paid: the chest shows what it paid";
  EXPECT_TRUE(controller.Redeemed());
  EXPECT_EQ(controller.cachedContext->TeamsLeaderboard.Count(), 1) << "no row made up";
}

TEST_P(FatRaceRedeemTest, TheChestShowsWhatTheServerPaidOverAnOlderStatesPrizes) {
  // The state was loaded when the club ranked higher: the server pays the rank of the race's end.
  paidData = Json::Parse(R"([{"type": "Coins", "value": 500}])");
  const auto prizes = Await(Shared<FatRaceController>().RedeemChest());
  ASSERT_EQ(prizes.Count(), 1);
  EXPECT_EQ(prizes[0]->Quantity(), 500);
}

TEST_P(FatRaceRedeemTest, AMissionThatTheServerRefusesIsToldAndLoggedAsARefusal) {
  // The await must not throw: the refusal is dealt with inside the controller and leaves a warning
  // that carries the server's reason.
  Await(Shared<FatRaceController>().CompleteBoostMission());
  EXPECT_TRUE(Logged(LogSeverity::Error).IsEmpty()) << "an answer, not a fault";
  EXPECT_TRUE(Logged(LogSeverity::Warning).Any([](const std::string& line) {
    return Contains(line, "Not enough ingredients for the mission");
  }));
}

TEST(FatRaceLeaderboard, TheBarStandsBeforeTheFirstMemberBelowTheThreshold) {
  const auto ranks = [](int64_t threshold, List<int64_t> scores) {
    List<FatRacePlayerEntry> rows;
    for (const auto score : scores) {
      FatRacePlayerEntry row;
      row.score = score;
      row.rank = 1;
      rows.Add(row);
    }
    // The bar's row is shown as -99 to tell it from a member's score, since -1 is already the
    // score of an excluded member.
    return WithBarRow(rows, threshold).Select([](const FatRacePlayerEntry& row) {
      return IsBarRow(row) ? int64_t{-99} : row.score;
    });
  };
  EXPECT_EQ(ranks(10, {15, 12, 8, -1}), List<int64_t>({15, 12, -99, 8, -1}));
  // When nobody is below the threshold, the bar goes to the end.
  EXPECT_EQ(ranks(10, {15, 12}), List<int64_t>({15, 12, -99}));
  EXPECT_EQ(ranks(0, {15, -1}), List<int64_t>({15, -99, -1})) << "before an excluded member";
}

TEST_F(FatRaceTest, TheTracksScaleToTheLastClubOnlyInAFullRound) {
  // Three clubs do not fill a round of 5, so the scale starts at 0. They do fill a round of 3, and
  // the scale then starts at the last club's 10. The top is the leader's 50 in both.
  for (const auto& [roundSize, low] : {std::pair{5, 0}, {3, 10}}) {
    data.SetConfig<FatRaceConfig>(Format(R"({{"roundSize": {0}, "prizeCount": 3}})", roundSize));
    const auto scroller = Spawn<FatRaceTeamLeaderboardScroller>();
    scroller->Refresh(State(R"("team": [)" + Club("a", 1, 50) + "," + Club("b", 2, 30) + "," +
                            Club("c", 3, 10) + "]")
                          ->TeamsLeaderboard);
    EXPECT_EQ(scroller->ScoreRange().min, low) << roundSize;
    EXPECT_EQ(scroller->ScoreRange().max, 50) << roundSize;
  }
}

class FatRaceRowTest : public NavigationTest {
 public:
  void SetUp() override { Start(); }
  OfflineData data;
};

// The club's own row wears its tag at the top right, and the prize's chest below it, uncovered.
TEST_F(FatRaceRowTest, TheOwnClubsTagStandsClearOfTheRowsChest) {
  const Node column = kit::Column(Scenes::World().AddChild("Board"), "Rows").node;
  column.SetSize({720, 400});
  const Node row = Instantiate(BuildFatRaceTeamRow, column, "Row");
  row.SetSize({720, 150});
  const auto cell = row.Get<FatRaceTeamLeaderboardScrollElement>();
  // The steps give the layout time to place the row before the rectangles are read.
  Step(2);
  const Rect tag = cell->highlight.WorldRect();
  const Rect chest = cell->chestContainer.WorldRect();
  EXPECT_FALSE(tag.Overlaps(chest))
      << "the tag's foot " << tag.y << ", the chest's top " << chest.YMax();
}

TEST(FatRaceAuthorityMarkers, TheDayIsPlainNumbersAndTheEventFollowsTheFirstUnderscore) {
  const std::string marker = FatRaceAuthority::DayMarker(DateTime(2026, 3, 5, 10, 0, 0), "fr_1");
  // Month and day are written without leading zeros. The event's id has an underscore of its own,
  // so the marker has to be split at the first one: a split at the last would leave "1" instead of
  // "fr_1".
  EXPECT_EQ(marker, "2026:3:5_fr_1");
  EXPECT_TRUE(FatRaceAuthority::SeenDuringEvent(marker, "fr_1"));
  EXPECT_FALSE(FatRaceAuthority::SeenDuringEvent(marker, "fr_2"));
  EXPECT_FALSE(FatRaceAuthority::SeenDuringEvent("", ""));
}

TEST(FatRaceMission, TheCompleteButtonNeedsEveryIngredientInFull) {
  FatRaceMissionContext mission;
  EXPECT_TRUE(mission.CanFullFill()) << "nothing asked";
  mission.boostMission.ingredients = {{.ingredientId = "tomato", .value = 5},
                                      {.ingredientId = "flour", .value = 5}};
  mission.Ingredients.Set("tomato", food_truck::IngredientData::Create("tomato", 5));
  EXPECT_FALSE(mission.CanFullFill()) << "no flour";
  // Asking for an ingredient the player does not have gives one with quantity 0, so callers need
  // no check for a missing entry.
  EXPECT_EQ(mission.GetIngredient("flour").quantity, 0);
  mission.Ingredients.Set("flour", food_truck::IngredientData::Create("flour", 5));
  // Exactly the amount asked for is enough, 5 of 5 for each of the two.
  EXPECT_TRUE(mission.CanFullFill());
}

}  // namespace
}  // namespace tresk::club_wars
