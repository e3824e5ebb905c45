/*
 * Checks what a profile shows: trophy ladders and the cabinet made from them, statistics and
 * experience bars, achievements and monthly summaries. The data side is read from JSON or filled
 * by hand and asked directly. The view side is spawned with its labels and images attached in the
 * callback, because filling writes into them, and is then filled with one case after another.
 */
#include "data/config/records/trophies_config.h"
#include "data/user/tresk_user.h"
#include "social/achievements/achievements.h"
#include "social/profile/monthly_stats.h"
#include "social/profile/profile_filler.h"
#include "support/engine/engine_test.h"

namespace tresk::social {
namespace {

class Profiles : public EngineTest {};

// The entries stand out of rank order and b1 and b1x share rank 1, so grouping them has to sort by
// rank and still keep ties as listed.
data::TrophiesConfig Catalogue() {
  return FromJson<data::TrophiesConfig>(R"({"bundleUrl": "trophies", "trophies": [
      {"trophyName": "b2", "currency": "trophy.b2", "description": "B2", "group": "B", "rank": 2},
      {"trophyName": "a3", "currency": "trophy.a3", "description": "A3", "group": "A", "rank": 3},
      {"trophyName": "a1", "currency": "trophy.a1", "description": "A1", "group": "A", "rank": 1},
      {"trophyName": "b1", "currency": "trophy.b1", "description": "B1", "group": "B", "rank": 1},
      {"trophyName": "a2", "currency": "trophy.a2", "description": "A2", "group": "A", "rank": 2},
      {"trophyName": "b1x", "currency": "trophy.b1x", "description": "B1x", "group": "B", "rank": 1}
    ]})");
}

List<std::string> Names(const data::TrophiesConfig::Ladder& ladder) {
  return ladder.Select([](const data::TrophySerializationData& t) { return t.trophyName; });
}

TEST_F(Profiles, LaddersComeInTheOrderOfTheirLowestAndKeepEqualRanksInCatalogueOrder) {
  const auto ladders = Catalogue().GroupTrophies();
  ASSERT_EQ(ladders.Count(), 2);
  // Ladder A leads although b2 opens the catalogue: the lowest trophies decide, and a1 is listed
  // before b1.
  EXPECT_EQ(Names(ladders[0]), (List<std::string>{"a1", "a2", "a3"}));
  EXPECT_EQ(Names(ladders[1]), (List<std::string>{"b1", "b1x", "b2"}));
  EXPECT_EQ(Catalogue().GetLowestTrophy("B")->trophyName, "b1");
  EXPECT_FALSE(Catalogue().GetLowestTrophy("C"));
  EXPECT_EQ(Catalogue().GetTrophy("a2")->description, "A2");
  // Names are matched by case; "A2" is the description of a2, not its name.
  EXPECT_FALSE(Catalogue().GetTrophy("A2"));
}

TEST_F(Profiles, ACabinetShowsTheHighestTrophyHeldOfEachLadderOrElseItsLowestGreyedOut) {
  const auto someone = MakeRef<data::TreskUser>();
  someone->UserId = "someone";
  // The gap at a2 does not matter: a3 is the highest held. No trophy of ladder B is held, so b1
  // stands in for it, disabled.
  someone->awards = {{.id = "trophy.a1", .amount = 1}, {.id = "trophy.a3", .amount = 1}};
  const auto cabinet = Catalogue().Cabinet(someone, {});
  ASSERT_EQ(cabinet.Count(), 2);
  EXPECT_EQ(cabinet[0].description, "A3");
  EXPECT_TRUE(cabinet[0].enabled);
  EXPECT_EQ(cabinet[1].description, "B1");
  EXPECT_FALSE(cabinet[1].enabled);

  const auto bot = MakeRef<data::TreskUser>();
  // The awards are the same as above; the id alone makes the cabinet show none as held.
  bot->UserId = "server-bot";
  bot->awards = someone->awards;
  EXPECT_FALSE(
      Catalogue().Cabinet(bot, {}).Any([](const data::TrophyData& t) { return t.enabled; }));
  // A null user still gets one entry a ladder.
  EXPECT_EQ(Catalogue().Cabinet(nullptr, {}).Count(), 2);
}

TEST_F(Profiles, AStatisticShowsItsShareOfATotalWhenThereIsOne) {
  auto& stat = *Spawn<ProfileStatFiller>([](ProfileStatFiller& filler) {
    filler.label = filler.GetNode().AddChild("Label").Add<Text>();
  });
  // A total of zero leaves the share out, so nothing is divided by it. Otherwise the share is
  // rounded to a tenth: 1 of 3 is 33.3%.
  const struct {
    int64_t value, total;
    const char* shown;
  } cases[] = {{0, 0, "0"}, {1234, 0, "1,234"}, {1, 3, "1 (33.3%)"}, {3, 3, "3 (100.0%)"}};
  for (const auto& one : cases) {
    stat.Fill(one.value, one.total, "{0} ({1})");
    EXPECT_EQ(stat.label->GetText(), one.shown);
  }
}

TEST_F(Profiles, AnExperienceBarShowsItsShareAndIsFullAboveTheMaximum) {
  auto& bar = *Spawn<ProfileExperienceBarFiller>([](ProfileExperienceBarFiller& filler) {
    filler.percentageLabel = filler.GetNode().AddChild("Percentage").Add<Text>();
    filler.bar = filler.GetNode().AddChild("Slider").Add<Slider>();
  });
  bar.TestFill();
  EXPECT_EQ(bar.percentageLabel->GetText(), "60%");
  EXPECT_FLOAT_EQ(bar.bar->NormalizedValue(), 0.6f);
  // The label keeps the true share, 1500 / 1000 = 150%, while the slider stops at 1.
  bar.Fill(1500, 1000, 1, 2);
  EXPECT_EQ(bar.percentageLabel->GetText(), "150%");
  EXPECT_FLOAT_EQ(bar.bar->NormalizedValue(), 1);
}

TEST_F(Profiles, TheAchievementsFollowTheStatisticsAndTheirLadders) {
  data::TreskStatistics stats;
  stats.SetGameWon(5);
  stats.MaxTreskeH = 3;
  EXPECT_FLOAT_EQ(AchievementData(Achievement::Win10, stats).Value(), 0.5f);
  EXPECT_TRUE(AchievementData(Achievement::Tresk3H, stats).Unlocked()) << "a yes/no one";
  EXPECT_FALSE(AchievementData(Achievement::Tresk5H, stats).Unlocked());
  // With five wins Win10 is still open, which keeps Win50 in the future; at ten wins Win10 is
  // unlocked and Win50 is the next one.
  EXPECT_TRUE(AchievementData::IsFuture(AchievementData(Achievement::Win50, stats), stats));
  stats.SetGameWon(10);
  EXPECT_FALSE(AchievementData::IsFuture(AchievementData(Achievement::Win50, stats), stats));
  EXPECT_EQ(AchievementData(Achievement::Win50, stats).description, "Win 50 matches");
  // With {} in place of statistics the value is -1, which differs from a count of zero.
  EXPECT_EQ(AchievementData(Achievement::Win50, {}).statValue, -1);
  for (const auto kind : {Achievement::Tournament, Achievement::Play10T, Achievement::Play100T}) {
    EXPECT_TRUE(AchievementData(kind, stats).title.empty());
  }

  data::TreskUser player;
  player.UserId = "someone";
  // Both totals are written out, so adding or removing an achievement for either sort of player
  // means changing them here.
  EXPECT_EQ(AchievementData::GetUserAchievements(player).Count(), 74);
  player.IsCurrenciesUser = true;
  EXPECT_EQ(AchievementData::GetUserAchievements(player).Count(), 45);

  data::TreskUser before, after;
  // Both records belong to one player; the result lists what the later one unlocks and the earlier
  // one does not.
  before.UserId = after.UserId = "someone";
  after.stats.Total.MultiWins2p = 10;
  after.stats.Total.SetGamePlayed(10);
  EXPECT_EQ(AchievementData::NewlyUnlocked(before, after),
            (List<std::string>{"APPASSIONATO", "TEMIBILE"}));
}

net::ApiNotification Summary(std::string id, int code, std::string content) {
  return {.Id = std::move(id), .Code = code, .Content = std::move(content)};
}

TEST_F(Profiles, AMonthlySummaryThatCannotBeReadIsLeftOutAndTheOthersStillCome) {
  MonthlyStatsNotificationManager handler;
  // Two entries fall out in different ways: b has unreadable content and logs an error, while c
  // has another code and goes without one. The rest keep their order.
  const auto loaded = handler.LoadNotifications(
      {Summary("a", 18010, R"({"date": "2024-01-15T10:00:00Z", "hasPreviousMonth": true})"),
       Summary("b", 18010, "not a summary"), Summary("c", 150, "{}"),
       Summary("d", 18010, R"({"date": "2024-03-02T10:00:00Z"})")});
  ASSERT_TRUE(StepUntil([&] { return loaded.State() != PromiseState::Pending; }));
  EXPECT_TRUE(TakeError("The summary b cannot be read"));
  const auto entries = loaded.Result();
  ASSERT_EQ(entries.Count(), 2);
  EXPECT_EQ(entries[0]->Id(), "a");
  EXPECT_EQ(entries[1]->Id(), "d");
  EXPECT_EQ(entries[0]->SortOrder(), 220);
}

TEST_F(Profiles, AChangeShowsInTheColoursOfItsDirectionAndNoneWithoutAComparison) {
  auto& stat = *Spawn<MonthlyStatsElementFiller>([](MonthlyStatsElementFiller& filler) {
    filler.value = filler.GetNode().AddChild("Value").Add<Text>();
    filler.differenceValue = filler.GetNode().AddChild("Change").Add<Text>();
    filler.differenceBg = filler.GetNode().AddChild("Background").Add<Image>();
    filler.increase.background = Color::Hex(0x00ff00);
    filler.decrease.background = Color::Hex(0xff0000);
    filler.same.background = Color::Hex(0x0000ff);
  });
  // The direction picks the colours: 1, -1 and 0. Two cases hide the change though their other
  // field would do: "NA" with direction 1, and "+5" with direction 2.
  const struct {
    const char* change;
    int direction;
    bool shown;
    Color background;
  } cases[] = {{"+12%", 1, true, Color::Hex(0x00ff00)},
               {"-3", -1, true, Color::Hex(0xff0000)},
               {"0", 0, true, Color::Hex(0x0000ff)},
               {"NA", 1, false, {}},
               {"+5", 2, false, {}}};
  for (const auto& one : cases) {
    stat.Fill(
        MonthlyStatsFieldData{.value = "7", .change = one.change, .direction = one.direction});
    EXPECT_EQ(stat.value->GetText(), "7");
    EXPECT_EQ(stat.differenceBg->GetNode().ActiveSelf(), one.shown) << one.change;
    if (one.shown) {
      EXPECT_EQ(stat.differenceValue->GetText(), one.change);
      EXPECT_EQ(stat.differenceBg->color, one.background) << one.change;
    }
  }
}

}  // namespace
}  // namespace tresk::social
