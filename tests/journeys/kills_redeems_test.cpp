#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "journeys/club_journeys.h"
#include "journeys/first_run_journeys.h"
#include "journeys/kills.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "support/journey/first_run.h"
#include "support/journey/table_steps.h"

// The game and its server are killed at random instants around the redeems of the daily bonus,
// the older dig and the ladders of milestones, as kills_test.cpp does around the other calls; and
// the clock goes around the ends of their days and rounds. TRESK_KILLS_SEED and TRESK_KILLS_ROUNDS
// work as there:
//
//     TRESK_KILLS_SEED=7 TRESK_KILLS_ROUNDS=40 ctest --preset test -R Killed
namespace tresk {
namespace {

using namespace kills;
using club_journeys::Call;
using first_run_journeys::AcceptTheAdvertisingNotice;

/// Anna's daily bonus, which home offers at the start of each day: she claims today's prize from
/// its popup and, on some days, watches its video; her game, the server or both are killed around
/// the claim or the video's call.
class KilledDailyBonus : public testing::Test {
 protected:
  /// The shipped cycle: each day's coins and tokens, and what its video multiplies them by.
  struct Day {
    int64_t coins, tokens;
    int video;
  };
  static constexpr Day kDays[] = {{500, 0, 2},  {1000, 0, 2}, {1500, 1, 2}, {2000, 0, 2},
                                  {2500, 2, 2}, {3000, 3, 2}, {5000, 5, 3}};

  KilledDailyBonus() : online(1, {.dailyBonusPopup = true}) {
    // Below the level of the live events, so that the season pass does not show in its place.
    online.server.UnlockAt("specialEvents", 6);
    online.server.Start();
  }

  void SetUp() override {
    ExpectTheNetworkToFail(anna);
    anna.Expect("[DailyBonusPanel] The claim failed");
    anna.Expect("[DailyBonusVideoPanel] The video did not count");
    online.StartAtHome();
    id = Call(anna, "OpenApp")["user"]["id"].AsString();
    // As the first run passes the leagues' step, after which home offers the bonus.
    Call(anna, "Ftue_SetFtueStep", Json::Object({{"stepId", "leagues"}}));
    database = online.server.DatabaseFile();
  }

  int64_t Held(const std::string& currency) { return Balance(database, id, currency); }
  /// The day of the cycle that the server last paid, from 0, and whether its video has paid.
  int64_t DayPaid() { return TryParseInt(Data("dailyBonus.day")).ValueOr(-1); }
  bool VideoPaid() { return Data("dailyBonus.videoPaid") == "true"; }
  std::string Data(const std::string& key) {
    const auto values =
        Texts(database, "SELECT value FROM userdata WHERE user_id = ? AND key = ?", {id, key});
    return values.IsEmpty() ? std::string() : values[0];
  }

  /// A new day, home at its start, and the bonus's popup over it.
  void NextDay() {
    anna.Kill();
    anna.Skip(TimeSpan::FromDays(1));
    anna.StartAtHome();
    anna.WaitFor("DailyBonusPopup");
    anna.Step(2);
  }

  /// Touches today's prize until the popup tells it claimed, with its video if it has one.
  void ClaimOnThePopup() {
    for (int tries = 0; tries < 20 && !anna.Sees("Collect"); ++tries) {
      if (anna.CanTap("Indicator")) anna.Tap("Indicator");
      anna.Step(2);
    }
    EXPECT_TRUE(anna.Sees("Collect")) << "the popup tells the prize claimed";
  }
  /// Declines the video, if it is still offered, and collects.
  void Collect() {
    if (anna.CanTap("NoThanks")) anna.Tap("NoThanks");
    anna.Tap("Collect");
    anna.WaitUntilGone("DailyBonusPopup");
  }

  Online online;
  Player& anna = online[0];
  std::string id, database;
};

TEST_F(KilledDailyBonus, NoDaysPrizeOrVideoIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  int64_t coins = Held("coins"), tokens = Held("tokens");
  for (int round = 0; round < std::max(Rounds(), 7); ++round) {
    // The claim, then the video, each with the game killed while its call waits for the answer,
    // then with the server killed once it has paid, then both; then a video watched whose call
    // the game held as it was killed; then anything.
    const bool turn = round < 7;
    const bool held = round == 6;
    const bool video = held || (turn ? round % 2 == 1 : random() % 2 == 0);
    const Instant instant = held ? Instant::Held : turn ? Instant::Unanswered : DrawInstant(random);
    const int victim = held ? 0 : turn ? round / 2 : static_cast<int>(random() % 3);
    const std::string what = Told(round, video ? "video" : "claim", instant, victim);
    SCOPED_TRACE(what);
    const Day& day = kDays[round % 7];
    NextDay();
    if (video) {
      anna.Tap("Indicator");
      anna.WaitFor("VideoPanel/Watch");
      coins += day.coins, tokens += day.tokens;
      // No video is shorter than five seconds.
      anna.Step(6);
      Arrange(anna, instant, "DailyBonus_Video");
      anna.Tap("VideoPanel/Watch");
      // The call goes once the video has played.
      if (instant != Instant::Soon) {
        anna.WaitFor("AdScreen");
        anna.WaitUntilGone("AdScreen");
      }
      WaitToKill(anna, instant, random);
    } else {
      Arrange(anna, instant, "DailyBonus_Claim");
      anna.Tap("Indicator");
      WaitToKill(anna, instant, random);
    }
    KillAndStart(online, anna, victim);
    anna.Step(3);
    if (video) {
      // Paid by the call that the server did; once at most, never twice.
      if (instant == Instant::Unanswered) EXPECT_TRUE(VideoPaid()) << "the video's pay was lost";
      // Watched, its call held on the device: sent again at the start.
      if (instant == Instant::Held && victim != 1) EXPECT_TRUE(VideoPaid()) << "the video unpaid";
      if (VideoPaid()) coins += day.coins * (day.video - 1), tokens += day.tokens * (day.video - 1);
    } else {
      // Claimed, or offered again at the start and claimed then; the popup tells it once paid.
      if (victim != 1 && DayPaid() != round % 7) anna.WaitFor("DailyBonusPopup");
      if (anna.Sees("DailyBonusPopup")) ClaimOnThePopup();
      coins += day.coins, tokens += day.tokens;
    }
    EXPECT_EQ(DayPaid(), round % 7);
    ASSERT_EQ(Held("coins"), coins);
    ASSERT_EQ(Held("tokens"), tokens);
    // Today is claimed: a start later in the day offers nothing, and the wallet is the server's;
    // a video that the server missed as it was killed is paid now.
    const bool videoPaid = video && VideoPaid();
    anna.Kill();
    anna.StartAtHome();
    anna.Step(3);
    if (video && !videoPaid && VideoPaid()) {
      coins += day.coins * (day.video - 1), tokens += day.tokens * (day.video - 1);
    }
    EXPECT_FALSE(anna.Sees("DailyBonusPopup")) << "claimed today";
    EXPECT_EQ(anna.Balance(), coins);
    EXPECT_EQ(Held("coins"), coins);
  }
}

// Today's prize claimed, the clock goes around the day's turn, a week on and a day back: the bonus
// is offered again only on a day after the last claim, and each day is paid once.
TEST_F(KilledDailyBonus, AClockThatGoesAWeekOnAndADayBackPaysEachDayOnce) {
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("DailyBonusPopup");
  anna.Step(2);
  ClaimOnThePopup();
  const int64_t before = Held("coins");
  int64_t held = before;
  const DateTime now = anna.Now();
  const std::string paid = AroundTheRoundsEnd(anna, now.Date().AddDays(1), [&] {
    const bool offered = anna.Sees("DailyBonusPopup");
    if (offered) {
      ClaimOnThePopup();
      Collect();
    }
    const int64_t coins = Held("coins");
    return std::exchange(held, coins) != coins || offered;
  });
  // A week on, the cycle was missed and starts again at its first day.
  EXPECT_EQ(paid, " at 167h;");
  EXPECT_EQ(Held("coins") - before, 500);
  EXPECT_EQ(DayPaid(), 0);
}

/// Anna's older dig in its first week: she claims the day's mission from its panel, digs the holes
/// of its map and buys packs of shovels when they run out; her game, the server or both are killed
/// around each call.
class KilledOlderDig : public testing::Test {
 protected:
  KilledOlderDig() : online(1) {
    online.server.WriteConfig("new_player.json", NewPlayerWith(R"("tokens": 230)"));
    online.server.Start();
  }

  void SetUp() override {
    StartAtHomeOn(anna, "2025-03-10T10:00:00.0000000Z");  // a Monday on which an older dig begins
    id = Call(anna, "OpenApp")["user"]["id"].AsString();
    database = online.server.DatabaseFile();
  }

  int64_t Held(const std::string& currency) { return Balance(database, id, currency); }
  Json Status() { return Call(anna, "ZarovAzar_GetStatus")["status"]; }

  /// Matches against bots, won, until the day's mission is reached.
  void PlayTheMission() {
    for (Json mission = Status()["mission"];
         mission["currentValue"].AsInt() < mission["targetValue"].AsInt();
         mission = Status()["mission"]) {
      const std::string match = Format("dig-{0}", ++matches);
      Call(anna, "StartMatch", Match("Table_1", match, false));
      Call(anna, "EndMatch", Match("Table_1", match, true));
    }
  }

  /// Home, and the dig's panel over it. Home's popups come a few frames after a start, as the
  /// tournament's in its days, and a tap as one comes in opens nothing: each look waits for them.
  void OpenThePanel() {
    for (int tries = 0; tries < 20; ++tries) {
      anna.Step(1);
      if (anna.CanTap("New Home/zarovAzar")) break;
      anna.Back();
    }
    anna.Tap("zarovAzar");
    anna.WaitFor("ZarovAzarPanel");
    anna.Step(2);
  }

  static Json Match(const std::string& table, const std::string& matchId, bool ended) {
    Json result = Json::Object();
    if (ended)
      result = Json::Object({{"result", 1}, {"teamId", 0}, {"matchScore", Json::Array({11, 4})}});
    return Json::Object({{"matchConfigKey", table}, {"matchId", matchId}, {"matchResult", result}});
  }

  /// Today's mission played and claimed, and its shovels dug; then the clock around the end of
  /// the dig's week as AroundTheRoundsEnd takes it, or around today's end, an hour before, an hour
  /// after, a day back and on again, the game started again at home at each stop. Each stop
  /// claims the mission that it offers and digs its shovels: where one did, as " at 1h;". The
  /// coins and tokens move only by the matches and holes of those stops.
  std::string AroundTheDaysEnd(bool weeksEnd) {
    PlayTheMission();
    EXPECT_TRUE(Call(anna, "ZarovAzar_CompleteMission")["result"].AsBool());
    DigAll();
    const int64_t coins = Held("coins"), tokens = Held("tokens");
    const DateTime now = anna.Now();
    int64_t won = 0;
    const auto offered = [&] {
      const Json status = Status();
      if (status.IsNull() || status["mission"]["completed"].AsBool()) return false;
      const int64_t before = Held("coins") + Held("tokens");
      PlayTheMission();
      const int64_t held = Held("coins") + Held("tokens");
      won += held - before;
      if (!Call(anna, "ZarovAzar_CompleteMission")["result"].AsBool()) return false;
      DigAll();
      won += Held("coins") + Held("tokens") - held;
      return true;
    };
    std::string where;
    if (weeksEnd) {
      where = AroundTheRoundsEnd(
          anna, DateTime::Parse(Status()["instanceEndTime"].AsString()).ToUniversalTime(), offered);
    } else {
      for (const int hours : {-1, 1, -23, 1}) {
        anna.Do("clock " + (now.Date().AddDays(1) + TimeSpan::FromHours(hours)).ToString("O"));
        anna.Kill();
        anna.StartAtHome();
        anna.Step(3);
        if (offered()) where += Format(" at {0}h;", hours);
      }
    }
    EXPECT_EQ(Held("coins") + Held("tokens"), coins + tokens + won);
    return where;
  }
  /// Spends every shovel held on the holes from the first.
  void DigAll() {
    for (int hole = 0; Status()["shovels"].AsInt() > 0 && hole < 9; ++hole) {
      Call(anna, "ZarovAzar_Dig", Json::Object({{"holeId", hole}}));
    }
  }

  Online online;
  Player& anna = online[0];
  std::string id, database;
  int matches = 0;
};

TEST_F(KilledOlderDig, NoMissionHoleOrPackIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  static constexpr const char* kCalls[] = {"ZarovAzar_CompleteMission", "ZarovAzar_Dig",
                                           "Purchasing_CompletePurchase"};
  for (int round = 0; round < std::max(Rounds(), 9); ++round) {
    // What the day's dig lets her do: the mission first, a hole while she holds shovels, and a
    // pack when they run out; a new day once the map is done.
    Json status = Status();
    const auto mapDone = [](const Json& status) {
      int found = 0;
      for (const Json& prize : status["prizes"].Items()) found += prize["redeemed"].AsBool();
      bool all = true;
      for (const Json& dug : status["holes"].Items()) all = all && dug.AsBool();
      return all || found == status["prizes"].Count();
    };
    if (status["mission"]["completed"].AsBool() && mapDone(status)) {
      anna.Skip(TimeSpan::FromDays(1));
      status = Status();
      // Past the week of the dig, to the next one.
      if (status.IsNull()) anna.Skip(TimeSpan::FromDays(7));
      status = Status();
    }
    ASSERT_FALSE(status.IsNull()) << "the dig's week";
    const int action = !status["mission"]["completed"].AsBool() ? 0
                       : status["shovels"].AsInt() > 0          ? 1
                                                                : 2;
    // Each call with the game killed while it waits for the answer, then with the server killed
    // once it has made it, then both; then anything.
    const bool turn = round < 9;
    const Instant instant = turn ? Instant::Unanswered : DrawInstant(random);
    const int victim = turn ? round / 3 : static_cast<int>(random() % 3);
    const std::string what = Told(round,
                                  action == 0   ? "mission"
                                  : action == 1 ? "dig"
                                                : "pack",
                                  instant, victim);
    SCOPED_TRACE(what);
    if (action == 0) PlayTheMission();
    status = Status();
    const int64_t coins = Held("coins"), tokens = Held("tokens");
    const int shovels = status["shovels"].AsInt();
    List<int> holes;
    for (int hole = 0; hole < status["holes"].Count(); ++hole) {
      if (!status["holes"][hole].AsBool()) holes.Add(hole);
    }
    const int hole = holes.IsEmpty() ? 0 : holes[static_cast<int>(random() % holes.Count())];
    OpenThePanel();
    Arrange(anna, instant, kCalls[action]);
    if (action == 0) anna.Tap("Redeem");
    if (action == 1) anna.Tap(Format("Cell{0}", hole + 1));
    if (action == 2) {
      anna.Tap(Format("Cell{0}", hole + 1));
      anna.WaitFor("Buy");
      anna.Tap("Buy");
    }
    WaitToKill(anna, instant, random);
    KillAndStart(online, anna, victim);
    anna.Step(3);

    // Done once by the call the server made, or not yet and then by the tap made again; a call
    // made once more does nothing.
    Json after = Status();
    const bool done = action == 0   ? after["mission"]["completed"].AsBool()
                      : action == 1 ? after["holes"][hole].AsBool()
                                    : after["iap_purchased"] != status["iap_purchased"];
    if (instant == Instant::Unanswered) EXPECT_TRUE(done) << "what the server did was lost";
    if (instant == Instant::Held && victim != 1) EXPECT_FALSE(done) << "made without its call";
    if (!done) {
      OpenThePanel();
      if (action == 0) anna.Tap("Redeem");
      if (action == 1) anna.Tap(Format("Cell{0}", hole + 1));
      if (action == 2) {
        anna.Tap(Format("Cell{0}", hole + 1));
        anna.WaitFor("Buy");
        anna.Tap("Buy");
      }
      anna.Step(3);
    }
    if (action == 0) Call(anna, "ZarovAzar_CompleteMission");
    if (action == 1) Call(anna, "ZarovAzar_Dig", Json::Object({{"holeId", hole}}));
    after = Status();
    const int reward = status["mission"]["reward"].AsInt();
    if (action == 0) {
      EXPECT_TRUE(after["mission"]["completed"].AsBool());
      EXPECT_EQ(after["shovels"].AsInt(), shovels + reward);
      EXPECT_EQ(Held("coins"), coins);
    }
    if (action == 1) {
      EXPECT_TRUE(after["holes"][hole].AsBool());
      EXPECT_EQ(after["shovels"].AsInt(), shovels - 1);
      // What the hole hid, paid once: within its prize's range, and nothing else.
      int64_t won[2] = {0, 0}, most[2] = {0, 0};
      for (int prize = 0; prize < after["prizes"].Count(); ++prize) {
        const Json& was = status["prizes"][prize];
        const Json& now = after["prizes"][prize];
        if (was["redeemed"].AsBool() || !now["redeemed"].AsBool()) continue;
        const int kind = now["type"] == "big" ? 1 : 0;
        won[kind] += now["prizeRangeMin"].AsInt();
        most[kind] += now["prizeRangeMax"].AsInt();
      }
      EXPECT_GE(Held("coins") - coins, won[0]);
      EXPECT_LE(Held("coins") - coins, most[0]);
      EXPECT_GE(Held("tokens") - tokens, won[1]);
      EXPECT_LE(Held("tokens") - tokens, most[1]);
    }
    if (action == 2) {
      // One pack, bought whole: its tokens paid once, its shovels held once.
      EXPECT_EQ(after["iap_purchased"].AsInt(), status["iap_purchased"].AsInt() + 1);
      const int64_t paid = tokens - Held("tokens");
      EXPECT_TRUE((paid == 10 && after["shovels"].AsInt() == shovels + 3) ||
                  (paid == 15 && after["shovels"].AsInt() == shovels + 5))
          << paid << " tokens for " << after["shovels"].AsInt() - shovels << " shovels";
      EXPECT_EQ(Held("coins"), coins);
    }
    // The wallet after a start is the server's.
    anna.Kill();
    anna.StartAtHome();
    EXPECT_EQ(anna.Balance(), Held("coins"));
  }
}

// The dig's last day played, its mission claimed and its shovels dug, the clock goes around the
// week's end, a week on and a day back: no stop offers that day's mission or its prizes again.
TEST_F(KilledOlderDig, AClockThatGoesAWeekOnAndADayBackPaysNoDayOfTheDigTwice) {
  anna.Skip(TimeSpan::FromDays(6));
  EXPECT_EQ(AroundTheDaysEnd(true), "") << "a day's mission claimed before was paid again";
}

// The same around the turn of the dig's second day, without the week's end: only the day after
// offers its mission, once.
TEST_F(KilledOlderDig, AClockThatGoesADayOnAndADayBackPaysEachDayOnce) {
  anna.Skip(TimeSpan::FromDays(1));
  EXPECT_EQ(AroundTheDaysEnd(false), " at 1h;") << "a day's mission claimed before was paid again";
}

/// Anna climbs a ladder of milestones at its table: she plays there, redeems each milestone
/// reached, retries a mission's try, redeems a try's consolation and buys an extra attempt where
/// the mission sells one; her game, the server or both are killed around each call. The ladder's
/// rules are the server's own.
class KilledClimb : public testing::Test {
 protected:
  explicit KilledClimb(std::string table) : online(1), table(std::move(table)) {}

  /// Starts Anna at the date, and reads the ladder that the server serves there.
  void StartOn(const std::string& date) {
    StartAtHomeOn(anna, date);
    const Json opened = Call(anna, "OpenApp");
    id = opened["user"]["id"].AsString();
    ladder = opened["milestones"]["elements"]["milestonesId"].StringOr("");
    ASSERT_FALSE(ladder.empty()) << opened["milestones"].ToString();
    rules = Call(anna, "Milestones_Query", Json::Object({{"milestonesId", ladder}}))["milestones"];
    database = online.server.DatabaseFile();
  }

  int64_t Held(const std::string& currency) { return Balance(database, id, currency); }
  Json Status() {
    return Call(anna, "MilestoneStatus_Query",
                Json::Object({{"milestonesId", ladder}}))["milestone"];
  }
  Json Mission(const Json& mission) {
    return Call(anna, "MissionStatus_Query",
                Json::Object({{"mission", mission["_id"]}}))["mission"];
  }
  /// The extra attempts that Anna holds for the mission.
  int64_t Extra(const Json& mission) {
    return Count(database, "SELECT COUNT(*) FROM items WHERE user_id = ? AND type = ?",
                 {id, mission["extraAttemptVGood"].StringOr("")});
  }
  static int64_t Sum(const Json& prizes, const std::string& type) {
    int64_t sum = 0;
    for (const Json& prize : prizes.Items()) {
      if (prize["type"] == type) sum += prize["value"].AsInt64();
    }
    return sum;
  }
  Json Match(const std::string& matchId, int result) const {
    Json ended = Json::Object();
    if (result != 0) {
      const Json score = result == 1 ? Json::Array({11, 4}) : Json::Array({4, 11});
      ended = Json::Object(
          {{"result", result}, {"teamId", 0}, {"matchScore", score}, {"totalPoints", 11}});
    }
    return Json::Object({{"matchConfigKey", table}, {"matchId", matchId}, {"matchResult", ended}});
  }
  /// From a start at home, the mission's panel over the adventure's map, and its match bought
  /// there, killed at the instant (with `random`), or left to its answer (without).
  void BuyOnThePanel(Instant instant, std::mt19937* random) {
    anna.Kill();
    anna.StartAtHome();
    anna.WaitFor("adventure");
    anna.Tap("adventure");
    anna.WaitFor("AdventureChoosePanel/RetryButtons/BuyAttempt");
    anna.Step(1);
    if (random) Arrange(anna, instant, "Purchasing_CompletePurchase");
    anna.Tap("AdventureChoosePanel/RetryButtons/BuyAttempt");
    if (random) {
      WaitToKill(anna, instant, *random);
    } else {
      anna.Step(3);
    }
  }

  void Climb(int rounds);
  /// The first milestone reached by a win, the clock goes around `end` as AroundTheRoundsEnd
  /// takes it, each stop redeeming its prize: where it was paid.
  std::string AroundTheEnd(DateTime end);

  Online online;
  Player& anna = online[0];
  std::string table, id, database, ladder;
  Json rules;
  int matches = 0;
  /// The extra attempt is bought by a tap on the mission's panel, not by the calls it makes.
  bool buysOnThePanel = false;
};

void KilledClimb::Climb(int rounds) {
  std::mt19937 random(Seed());
  static constexpr const char* kActions[] = {"match", "milestone", "retry", "consolation",
                                             "attempt bought"};
  for (int round = 0; round < rounds; ++round) {
    const Json status = Status();
    const int next = status["nextMilestone"].AsInt();
    const int redeemed = status["lastRedeemed"].AsInt();
    if (next >= rules.Count() && redeemed == next) break;  // the ladder climbed and paid
    const Json milestone = next < rules.Count() ? rules[next] : Json();
    const Json rule = milestone["mission"];
    const bool mission = rule.IsObject();
    const Json state = mission ? Mission(rule) : Json();
    // What the mission's try allows now, as its rules say.
    List<int> allowed;
    if (next < rules.Count()) {
      const int attempts = mission ? state["attempts"].AsInt() : 0;
      const bool extra = mission && Extra(rule) > 0;
      const bool spent = mission && attempts >= rule["attempts"].AsInt();
      if (!spent || extra) allowed.AddRange({0, 0});
      if (mission && attempts >= std::max(1, rule["minAttemptsToRetry"].AsInt())) allowed.Add(2);
      const Json consolation = rule["consolationPrize"];
      const int period = mission ? consolation["period"].AsInt() : 0;
      const int tries = mission ? state["retries"].AsInt() + 1 : 0;
      if (period > 0 && tries % period == 0 &&
          state["lastConsolationPrizeIndex"].AsInt() < tries / period &&
          attempts >= consolation["requiredAttempts"].AsInt()) {
        allowed.Add(3);
      }
      // On the panel, only once the map has no prize to walk to first.
      if (spent && !extra && !rule["extraAttemptVGood"].StringOr("").empty() &&
          (!buysOnThePanel || redeemed == next)) {
        allowed.Add(4);
      }
    }
    if (redeemed < next) allowed.AddRange({1, 1});
    ASSERT_FALSE(allowed.IsEmpty()) << status.ToString();
    const int action = allowed[static_cast<int>(random() % allowed.Count())];
    // The first rounds kill while the call waits for its answer, the game, the server and both
    // in turn; then anything.
    const bool turn = round < 8;
    const Instant instant = turn ? Instant::Unanswered : DrawInstant(random);
    const int victim = turn ? round % 3 : static_cast<int>(random() % 3);
    const std::string what = Told(round, kActions[action], instant, victim);
    SCOPED_TRACE(what);
    const int64_t coins = Held("coins"), tokens = Held("tokens");
    const int64_t progress = status["globalProgress"].AsInt64();
    const auto killed = [&] {
      KillAndStart(online, anna, victim);
      anna.Step(3);
    };
    if (action == 0) {
      // Won or lost, the match counts once: an attempt of the mission, or a step of the climb;
      // an extra attempt, where one is spent, is taken once.
      const std::string match = Format("climb-{0}", ++matches);
      const int result = mission && random() % 3 == 0 ? 2 : 1;
      const int64_t extra = mission ? Extra(rule) : 0;
      ASSERT_EQ(Call(anna, "StartMatch", Match(match, 0))["Confirm"], Json(true)) << what;
      const auto counted = [&] {
        return mission ? Mission(rule)["attempts"] != state["attempts"]
                       : Status()["globalProgress"].AsInt64() != progress;
      };
      Send(anna, instant, "EndMatch", Match(match, result), random);
      killed();
      if (instant == Instant::Unanswered) EXPECT_TRUE(counted()) << "a match the server ended";
      if (!counted()) Call(anna, "EndMatch", Match(match, result));
      const Json after = Status();
      Call(anna, "EndMatch", Match(match, result));
      EXPECT_EQ(Status(), after) << "ended once more, the match counts no further";
      if (mission) {
        const Json played = Mission(rule);
        EXPECT_EQ(played["attempts"].AsInt(), state["attempts"].AsInt() + 1);
        const std::string subject = rule["objective"]["subject"].AsString();
        const int adds = subject == "matches" ? 1 : subject == "wins" ? (result == 1 ? 1 : 0) : 11;
        EXPECT_EQ(played["objective"].AsInt(), std::min(state["objective"].AsInt() + adds,
                                                        rule["objective"]["threshold"].AsInt()));
        const bool spent = state["attempts"].AsInt() >= rule["attempts"].AsInt();
        EXPECT_EQ(Extra(rule), extra - (spent ? 1 : 0)) << "the extra attempt, spent once";
      } else {
        EXPECT_EQ(after["globalProgress"].AsInt64(), progress + 1);
      }
    }
    if (action == 1) {
      const Json redeem =
          Json::Object({{"reward", "MilestonesReward"},
                        {"data", Json::Object({{"milestonesId", ladder}, {"index", redeemed}})}});
      const Json prizes = rules[redeemed]["prizes"];
      Send(anna, instant, "RedeemReward", redeem, random);
      killed();
      Call(anna, "RedeemReward", redeem);
      Call(anna, "RedeemReward", redeem);
      EXPECT_EQ(Status()["lastRedeemed"].AsInt(), redeemed + 1);
      EXPECT_EQ(Held("coins"), coins + Sum(prizes, "Coins"));
      EXPECT_EQ(Held("tokens"), tokens + Sum(prizes, "Tokens"));
    }
    if (action == 2) {
      const Json retry = Json::Object({{"mission", rule["_id"]}});
      Send(anna, instant, "Mission_Retry", retry, random);
      killed();
      // Retried once, or not yet and then by the retry made again; once more is refused.
      if (Mission(rule)["retries"] == state["retries"]) Call(anna, "Mission_Retry", retry);
      EXPECT_FALSE(anna.Try("call Mission_Retry " + retry.ToString())["ok"].AsBool());
      const Json after = Mission(rule);
      EXPECT_EQ(after["retries"].AsInt(), state["retries"].AsInt() + 1);
      EXPECT_EQ(after["attempts"].AsInt(), 0);
      EXPECT_EQ(after["objective"].AsInt(), 0);
      EXPECT_EQ(Held("coins"), coins);
    }
    if (action == 3) {
      const Json redeem =
          Json::Object({{"reward", "MissionConsolationPrizeReward"}, {"data", rule["_id"]}});
      Send(anna, instant, "RedeemReward", redeem, random);
      killed();
      Call(anna, "RedeemReward", redeem);
      Call(anna, "RedeemReward", redeem);
      const Json prizes = rule["consolationPrize"]["prizes"];
      EXPECT_EQ(Held("coins"), coins + Sum(prizes, "Coins"));
      EXPECT_EQ(Held("tokens"), tokens + Sum(prizes, "Tokens"));
    }
    if (action == 4) {
      // Bought whole, once: its tokens paid once and its attempt held once.
      if (buysOnThePanel) {
        BuyOnThePanel(instant, &random);
        killed();
        if (instant == Instant::Unanswered) EXPECT_EQ(Extra(rule), 1) << "a purchase made was lost";
        if (instant == Instant::Held && victim != 1) EXPECT_EQ(Extra(rule), 0) << "never sent";
        if (Extra(rule) == 0) BuyOnThePanel(Instant::Soon, nullptr);
      } else {
        const std::string good = rule["extraAttemptVGood"].AsString();
        const std::string transaction = Call(anna, "Purchasing_StartPurchase",
                                             Json::Object({{"purchasableId", good},
                                                           {"platform", "android"},
                                                           {"amount", 1},
                                                           {"containerId", ""}}))["transactionId"]
                                            .StringOr("");
        ASSERT_FALSE(transaction.empty());
        const Json complete =
            Json::Object({{"transactionId", transaction}, {"platform", "android"}});
        Send(anna, instant, "Purchasing_CompletePurchase", complete, random);
        killed();
        if (instant == Instant::Unanswered) EXPECT_EQ(Extra(rule), 1) << "a purchase made was lost";
        if (Extra(rule) == 0) Call(anna, "Purchasing_CompletePurchase", complete);
        anna.Try("call Purchasing_CompletePurchase " + complete.ToString());
      }
      EXPECT_EQ(Extra(rule), 1);
      EXPECT_EQ(Held("tokens"), tokens - 10);
      EXPECT_TRUE(Mission(rule)["extraAttempt"].AsBool());
    }
    // The wallet after a start is the server's.
    anna.Kill();
    anna.StartAtHome();
    EXPECT_EQ(anna.Balance(), Held("coins"));
  }
}

std::string KilledClimb::AroundTheEnd(DateTime end) {
  const Json first = rules[0];
  EXPECT_EQ(Call(anna, "StartMatch", Match("first", 0))["Confirm"], Json(true));
  Call(anna, "EndMatch", Match("first", 1));
  EXPECT_EQ(Status()["nextMilestone"], Json(1)) << "one win reaches the first milestone";
  const Json redeem =
      Json::Object({{"reward", "MilestonesReward"},
                    {"data", Json::Object({{"milestonesId", ladder}, {"index", 0}})}});
  const std::string paid = AroundTheRoundsEnd(anna, end, [&] {
    // Refused while another round's ladder is served, or none.
    const Json answer = anna.Try("call RedeemReward " + redeem.ToString());
    return answer["ok"].AsBool() &&
           Json::Parse(answer["answer"].AsString())["Redeemed"].BoolOr(false);
  });
  EXPECT_EQ(Count(database,
                  "SELECT last_redeemed FROM milestone_progress WHERE user_id = ? AND "
                  "milestones_id = ?",
                  {id, ladder}),
            1);
  return paid;
}

/// The week's event's ladder, one whose milestones are redeemed, every other one a mission of two
/// wins in two attempts with a consolation prize for each try.
class KilledLadder : public KilledClimb {
 protected:
  static constexpr int kMilestones = 40;

  KilledLadder() : KilledClimb("Table_SE") {
    online.server.WriteConfig(kTicketedEventsFile, TicketedEventsSchedule(true));
    // Coins for the table's stake of every match that the rounds lose, and tokens for every
    // extra attempt that they buy.
    online.server.WriteConfig("new_player.json",
                              NewPlayerWith(R"("tokens": 500, "coins": 100000)"));
    // As many matches at the event's table as the rounds play.
    Json events = Json::Parse(ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/events/special_events.json")));
    Json content = events["content"];
    Json kinds = Json::Array();
    for (Json kind : content["events"].Items()) kinds.Add(kind.Set("maxMatches", 1000));
    online.server.WriteConfig("special_events.json",
                              events.Set("content", content.Set("events", kinds)).ToString());
    Json milestones = Json::Array();
    for (int index = 0, target = 0; index < kMilestones; ++index) {
      const bool mission = index % 2 == 1;
      target += mission ? 5 : 1;
      const auto coins = [](int value) {
        return Json::Array({Json::Object({{"type", "Coins"}, {"value", value}})});
      };
      Json milestone = Json::Object({{"target", target}, {"prizes", coins(100 * (index + 1))}});
      if (mission) {
        milestone.Set(
            "mission",
            Json::Object(
                {{"_id", Format("win2_{0}", index)},
                 {"attempts", 2},
                 {"minAttemptsToRetry", 2},
                 {"descriptionKey", "Mission_Wins_Description"},
                 {"shortDescriptionKey", "Mission_Wins"},
                 {"consolationPrize",
                  Json::Object({{"period", 1}, {"requiredAttempts", 2}, {"prizes", coins(10)}})},
                 {"objective", Json::Object({{"subject", "wins"}, {"threshold", 2}})}}));
      }
      milestones.Add(milestone);
    }
    online.server.WriteConfig(
        "milestone_ladder_ferragosto.json",
        Json::Object({{"type", "milestoneLadder"},
                      {"name", "ferragosto"},
                      {"serverOnly", true},
                      {"content", Json::Object({{"tableId", "Table_SE"},
                                                {"assetUrl", "ferragosto"},
                                                {"payOnReach", false},
                                                {"milestones", milestones}})}})
            .ToString());
    online.server.Start();
  }

  void SetUp() override {
    // A Wednesday of the week's event, out of the adventure's seasons.
    StartOn("2025-03-26T10:00:00.0000000Z");
    Call(anna, "SE_JoinEvent", Json::Object({{"eventId", ladder}}));
  }
};

TEST_F(KilledLadder, NoMatchMilestoneRetryOrConsolationIsLostOrCountedTwice) {
  Climb(std::max(Rounds(), 8));
}

// The ladder's first milestone reached by a win, the clock goes around the end of the round's
// play, a week on and a day back: its prize is paid once, at the first stop, and at none after.
TEST_F(KilledLadder, AClockThatGoesAWeekOnAndADayBackPaysTheMilestoneOnce) {
  std::string ends;
  const Json events = Call(anna, "SE_GetEvents")["events"];
  for (const Json& event : events.Items()) {
    if (event["isJoined"].BoolOr(false)) ends = event["playWindow"]["end"].AsString();
  }
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(AroundTheEnd(DateTime::Parse(ends).ToUniversalTime()), " at -1h;");
}

/// The adventure's season as it ships: its ladder of nine missions at its table, each with the
/// extra attempt that tokens buy.
class KilledAdventure : public KilledClimb {
 protected:
  KilledAdventure() : KilledClimb("Table_ADV") {
    buysOnThePanel = true;
    online.server.WriteConfig(kAdventureFile, AdventureSchedule(true));
    // Tokens for a match bought at each round, however many are asked for.
    online.server.WriteConfig(
        "new_player.json",
        NewPlayerWith(Format(R"("tokens": {0}, "coins": 100000)", 500 + 10 * Rounds())));
    online.server.Start();
  }

  // The tenth day of a season, which runs from 24 February to 24 March.
  void SetUp() override { StartOn("2025-03-05T10:00:00.0000000Z"); }
};

TEST_F(KilledAdventure, NoMatchPrizeRetryConsolationOrAttemptIsLostOrPaidTwice) {
  Climb(std::max(Rounds(), 8));
}

// The first mission's prize reached, the clock goes around the season's end, a week on and a day
// back: its prize is paid at the first stop, and the season, closed, pays nothing after.
TEST_F(KilledAdventure, AClockThatGoesAWeekOnAndADayBackPaysTheMissionsPrizeOnce) {
  EXPECT_EQ(AroundTheEnd(DateTime::Parse("2025-03-24T00:00:00Z").ToUniversalTime()), " at -1h;");
}

/// The week's event's ladder as it ships: paid as each milestone is reached, and completed by a
/// purchase on its prizes' sheet.
class KilledShippedLadder : public KilledClimb {
 protected:
  KilledShippedLadder() : KilledClimb("Table_SE") {
    online.server.WriteConfig(kTicketedEventsFile, TicketedEventsSchedule(true));
    online.server.Start();
  }

  void SetUp() override { StartOn("2025-03-26T10:00:00.0000000Z"); }

  /// The event's screen, through home's invitation to join it the first time, past home's own
  /// popups and the device's question whether the game may notify, which the join brings.
  void OpenTheEvent() {
    for (int tries = 0; tries < 20; ++tries) {
      if (anna.CanTap("SystemDialog/Decline")) anna.Tap("SystemDialog/Decline");
      if (anna.CanTap("SpecialEventsJoinProxy/Join")) {
        anna.Tap("SpecialEventsJoinProxy/Join");
        break;
      }
      if (anna.CanTap("New Home/specialEvent")) {
        anna.Tap("specialEvent");
        break;
      }
      // Home's own popups first, as a new league's announcement months on.
      if (anna.CanTap("Close")) anna.Tap("Close");
      anna.Step(1);
    }
    anna.WaitFor("Milestones/Progress");
    anna.Step(2);
  }
  /// A week on, the game started again: the ladder and its rules are the new week's round's.
  void StartTheNextWeeksLadder() {
    anna.Skip(TimeSpan::FromDays(7));
    anna.Kill();
    anna.StartAtHome();
    anna.Step(3);
    ladder = Call(anna, "OpenApp")["milestones"]["elements"]["milestonesId"].StringOr("");
    rules = Call(anna, "Milestones_Query", Json::Object({{"milestonesId", ladder}}))["milestones"];
  }
};

// The ladder's completion bought on its prizes' sheet, the game, the server or both killed around
// the store's answer: once the store has handed the purchase back, the ladder is complete and each
// milestone paid once, and only when the store was paid. A ladder completed, the next week's
// round brings a ladder of its own.
TEST_F(KilledShippedLadder, ACompletionBoughtAroundAKillReachesEveryMilestoneOnceOrNotAtAll) {
  std::mt19937 random(Seed());
  int64_t coins = 0, tokens = 0;
  // What Anna holds once the ladder served now is paid whole.
  const auto owed = [&] {
    coins = Held("coins"), tokens = Held("tokens");
    for (const Json& milestone : rules.Items()) {
      coins += Sum(milestone["prizes"], "Coins");
      tokens += Sum(milestone["prizes"], "Tokens");
    }
  };
  owed();
  const auto completed = [&] {
    return Status()["globalProgress"] == rules[rules.Count() - 1]["target"];
  };
  for (int round = 0; round < std::max(Rounds(), 3); ++round) {
    if (completed()) {
      StartTheNextWeeksLadder();
      ASSERT_FALSE(completed()) << "the week's new ladder, from the start";
      owed();
    }
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const bool paid = random() % 4 != 0;
    const std::string what =
        Told(round, paid ? "completion paid" : "completion declined", instant, victim);
    SCOPED_TRACE(what);
    OpenTheEvent();
    anna.Tap("Milestones/Open");
    anna.Step(1.5);
    BuyAroundAKill(online.server, anna, "MilestonePrizes/Sheet/Complete", paid, instant, victim,
                   random);
    ASSERT_EQ(completed(), paid);
    EXPECT_EQ(Extra(Json::Object({{"extraAttemptVGood", "milestonesCompletion"}})), 0)
        << "the completion is taken as it completes";
    if (!paid) continue;
    EXPECT_EQ(Held("coins"), coins) << "each milestone paid once";
    EXPECT_EQ(Held("tokens"), tokens);
    anna.Kill();
    anna.StartAtHome();
    anna.Step(3);
    // Past home's own popups, as a new league's, whose prize shows coins of its own.
    for (int tries = 0; tries < 5 && anna.CanTap("Close"); ++tries) {
      anna.Tap("Close");
      anna.Step(1);
    }
    EXPECT_EQ(anna.Balance(), coins);
  }
}

// Wins at the event's table climb the shipped ladder, which pays each milestone as a win reaches
// it, the game, the server or both killed around each win's end: each win climbs once, and each
// milestone is paid once (its tokens, which no match pays). A ladder climbed, the next week's
// round brings its own.
TEST_F(KilledShippedLadder, AMilestoneReachedByAWinAroundAKillIsPaidOnce) {
  std::mt19937 random(Seed());
  const auto join = [&] { Call(anna, "SE_JoinEvent", Json::Object({{"eventId", ladder}})); };
  join();
  for (int round = 0; round < std::max(Rounds(), 6); ++round) {
    if (Status()["nextMilestone"].AsInt() >= rules.Count()) {
      StartTheNextWeeksLadder();
      join();
      Call(anna, "SE_GetEvents");  // the week before is closed, and its place paid
    }
    const bool turn = round < 6;
    const Instant instant = turn ? Instant::Unanswered : DrawInstant(random);
    const int victim = turn ? round % 3 : static_cast<int>(random() % 3);
    const std::string what = Told(round, "win", instant, victim);
    SCOPED_TRACE(what);
    const Json status = Status();
    const int64_t progress = status["globalProgress"].AsInt64();
    const int64_t tokens = Held("tokens");
    const std::string match = Format("climb-{0}", ++matches);
    ASSERT_EQ(Call(anna, "StartMatch", Match(match, 0))["Confirm"], Json(true)) << what;
    Send(anna, instant, "EndMatch", Match(match, 1), random);
    KillAndStart(online, anna, victim);
    anna.Step(3);
    if (instant == Instant::Unanswered) {
      EXPECT_EQ(Status()["globalProgress"].AsInt64(), progress + 1) << "a win the server ended";
    }
    if (Status()["globalProgress"].AsInt64() == progress) Call(anna, "EndMatch", Match(match, 1));
    Call(anna, "EndMatch", Match(match, 1));
    const Json after = Status();
    EXPECT_EQ(after["globalProgress"].AsInt64(), progress + 1) << "the win climbs once";
    EXPECT_EQ(after["lastRedeemed"], after["nextMilestone"]) << "each reached is paid as reached";
    int64_t owed = 0;
    for (int index = status["nextMilestone"].AsInt(); index < after["nextMilestone"].AsInt();
         ++index) {
      owed += Sum(rules[index]["prizes"], "Tokens");
    }
    EXPECT_EQ(Held("tokens"), tokens + owed) << "each milestone's tokens paid once";
  }
}

// The first mission's try spent by lost matches, its panel sells one more match, bought with the
// game, the server or both killed around the purchase: held once and paid once, or not at all
// and then bought again; and a lost match spends it once.
TEST_F(KilledAdventure, AMatchBoughtOnThePanelAroundAKillIsHeldOnceAndSpentOnce) {
  std::mt19937 random(Seed());
  const Json rule = rules[0]["mission"];
  for (int round = 0; round < std::max(Rounds(), 6); ++round) {
    const bool turn = round < 6;
    const Instant instant = turn ? Instant(round / 3 + 1) : DrawInstant(random);
    const int victim = turn ? round % 3 : static_cast<int>(random() % 3);
    const std::string what = Told(round, "match bought", instant, victim);
    SCOPED_TRACE(what);
    while (Mission(rule)["attempts"].AsInt() < rule["attempts"].AsInt()) {
      const std::string match = Format("spent-{0}", ++matches);
      ASSERT_EQ(Call(anna, "StartMatch", Match(match, 0))["Confirm"], Json(true));
      Call(anna, "EndMatch", Match(match, 2));
    }
    const int64_t tokens = Held("tokens");
    ASSERT_EQ(Extra(rule), 0);
    BuyOnThePanel(instant, &random);
    KillAndStart(online, anna, victim);
    anna.Step(3);
    if (instant == Instant::Unanswered) EXPECT_EQ(Extra(rule), 1) << "a purchase made was lost";
    if (instant == Instant::Held && victim != 1) EXPECT_EQ(Extra(rule), 0) << "never sent";
    if (Extra(rule) == 0) BuyOnThePanel(Instant::Soon, nullptr);
    EXPECT_EQ(Extra(rule), 1);
    EXPECT_EQ(Held("tokens"), tokens - 10);
    // The match bought is played, lost, and spent once.
    const int attempts = Mission(rule)["attempts"].AsInt();
    const std::string match = Format("bought-{0}", ++matches);
    const Json started = Call(anna, "StartMatch", Match(match, 0));
    ASSERT_EQ(started["Confirm"], Json(true))
        << started.ToString() << Mission(rule).ToString() << Status().ToString()
        << Texts(database,
                 "SELECT group_concat(type || ' ' || expires_at) FROM items WHERE "
                 "user_id = ?",
                 {id})[0];
    Call(anna, "EndMatch", Match(match, 2));
    Call(anna, "EndMatch", Match(match, 2));
    EXPECT_EQ(Extra(rule), 0);
    EXPECT_EQ(Mission(rule)["attempts"].AsInt(), attempts + 1);
    EXPECT_EQ(Call(anna, "StartMatch", Match(Format("refused-{0}", matches), 0))["Confirm"],
              Json(false))
        << "no match left";
  }
}

/// Newcomers on a server whose first run is as it ships: each refuses the tutorial, plays the
/// first match and opens its chest, the welcome gift, with the game, the server or both killed
/// around its redeem, or the game killed on the match's sheet before the chest.
class KilledWelcome : public testing::Test {
 protected:
  KilledWelcome() : server(ServerProcess::Time::Stepped, true) {}

  /// Whatever the first run offers next after a start, up to home: the start's questions, the
  /// tutorial refused, the first match played, its chest opened and collected, the notice.
  static void OnThroughTheFirstRun(Player& player) {
    for (int tries = 0; tries < 60; ++tries) {
      if (player.Sees("FTUE_Popup/Screen/Card/Body/Welcome/Balloon")) return;
      if (player.CanTap("Terms/Accept")) {
        player.Tap("Terms/Accept");
      } else if (player.CanTap("SystemDialog/Decline")) {
        player.Tap("SystemDialog/Decline");
      } else if (player.CanTap("TutorialQuestion/Question/Refuse")) {
        player.Tap("TutorialQuestion/Question/Refuse");
      } else if (player.CanTap("DisclaimerPopup/Accept")) {
        AcceptTheAdvertisingNotice(player);
      } else if (player.CanTap("ChestRedeemPanel/Collect")) {
        player.Tap("ChestRedeemPanel/Collect");
      } else if (player.CanTap("ChestRedeemPanel/Next")) {
        player.Tap("ChestRedeemPanel/Next");
      } else if (player.CanTap("ChestRedeemPanel/Stage")) {
        player.Tap("ChestRedeemPanel/Stage");
      } else if (player.Sees("GameTablePanel") && !player.Sees("ChestRedeemPanel")) {
        if (player.CanTap("Continue")) {
          player.Tap("Continue");
        } else {
          player.Do("hand");
        }
      } else if (player.Sees("New Home/Screen") && !player.Sees("ChestRedeemPanel") && tries > 10) {
        return;
      }
      player.Step(1);
    }
    ADD_FAILURE() << "the first run never reaches home: " << player.Screen().ToString();
  }

  int64_t GiftsPaid(const std::string& userId) {
    return Count(server.DatabaseFile(),
                 "SELECT amount FROM player_rewards WHERE user_id = ? AND reward = ?",
                 {userId, "tutorial_completed_2023"});
  }

  ServerProcess server;
};

// The welcome gift, the first match's chest, opened with the game, the server or both killed
// around its redeem: paid once, or not and then by the chest opened again, the first run goes on
// to home's welcome, and it is over at the next start, with nothing paid again.
TEST_F(KilledWelcome, AFirstMatchsGiftOpenedAroundAKillIsPaidOnceAndEndsTheFirstRun) {
  std::mt19937 random(Seed());
  for (int round = 0; round < std::max(Rounds() / 4, 3); ++round) {
    const bool turn = round < 3;
    const Instant instant = turn ? Instant::Unanswered : DrawInstant(random);
    const int victim = turn ? round : static_cast<int>(random() % 3);
    // Now and then the game is killed on the match's sheet, before its chest has come.
    const bool onTheSheet = !turn && random() % 4 == 0;
    const std::string what = onTheSheet ? Told(round, "welcome gift's sheet", Instant::Soon, 0)
                                        : Told(round, "welcome gift", instant, victim);
    SCOPED_TRACE(what);
    Player anna({.server = server.Address(), .firstRun = true});
    ExpectTheNetworkToFail(anna);
    for (const char* text : {"RedeemReward", "InvalidOperationError", "Ftue_SetFtueStep"})
      anna.Expect(text);
    first_run_journeys::AnswerTheStartsQuestions(anna);
    anna.Tap("TutorialQuestion/Question/Refuse");
    anna.WaitFor("GameTablePanel");
    anna.Do("hand");
    anna.WaitFor("Continue");
    anna.Step(1);
    const int64_t pot = anna.Balance("Table_FTUE_2023/Jackpot/Amount/Value");
    const std::string id = Call(anna, "OpenApp")["user"]["id"].AsString();
    const std::string database = server.DatabaseFile();
    const int64_t coins = Balance(database, id, "coins");
    if (onTheSheet) {
      anna.Step((random() % 16) / 10.0);
      anna.Kill();
      anna.Start();
      anna.Step(3);
    } else {
      anna.Tap("Continue");
      anna.WaitFor("ChestRedeemPanel");
      anna.Step(1);
      Arrange(anna, instant, "RedeemReward");
      anna.Tap("ChestRedeemPanel/Stage");
      WaitToKill(anna, instant, random);
      KillAndStart(server, anna, victim, false);  // the first run goes on from its start
      anna.Step(victim == 1 ? 35 : 3);
      if (instant == Instant::Unanswered)
        EXPECT_EQ(GiftsPaid(id), 1) << "paid with the lost answer";
    }
    OnThroughTheFirstRun(anna);
    EXPECT_EQ(GiftsPaid(id), 1);
    EXPECT_EQ(Balance(database, id, "coins"), coins + pot) << "paid once";
    EXPECT_FALSE(
        Call(anna, "RedeemReward", Json::Object({{"reward", "Tutorial2023Reward"}}))["Redeemed"]
            .AsBool());
    // The first run is over: the next start comes home.
    anna.Kill();
    anna.Start();
    anna.WaitFor("New Home");
    anna.Step(3);
    EXPECT_FALSE(anna.Sees("GameTablePanel")) << "the first match again";
    EXPECT_FALSE(anna.Sees("TutorialQuestion")) << "the first run again";
    EXPECT_EQ(Balance(database, id, "coins"), coins + pot);
    anna.Kill();
  }
}

/// The week's event joined around a kill, each round in a week of its own.
class KilledEventJoin : public KilledShippedLadder {
 protected:
  /// Taps on what stands between home and the event's screen, the invitation's Join and the
  /// screen's Join included, until the screen shows the event joined.
  void OnToTheJoinedEvent() {
    for (int tries = 0; tries < 30 && !anna.CanTap("State/Play"); ++tries) {
      if (anna.CanTap("SystemDialog/Decline")) {
        anna.Tap("SystemDialog/Decline");
      } else if (anna.CanTap("SpecialEventsJoinProxy/Join")) {
        anna.Tap("SpecialEventsJoinProxy/Join");
      } else if (anna.CanTap("State/Join")) {
        anna.Tap("State/Join");
      } else if (anna.CanTap("New Home/specialEvent")) {
        anna.Tap("specialEvent");
      } else if (anna.CanTap("Close")) {
        anna.Tap("Close");
      }
      anna.Step(1);
    }
  }
  /// Home's invitation to join the week's event, past home's own popups, which may take the
  /// visits of home before it.
  void OnToTheInvitation() {
    bool visited = false;
    for (int tries = 0; tries < 30 && !anna.CanTap("SpecialEventsJoinProxy/Join"); ++tries) {
      if (anna.CanTap("SystemDialog/Decline")) {
        anna.Tap("SystemDialog/Decline");
      } else if (anna.Sees("SpecialEventsJoinProxy")) {
        // Coming in.
      } else {
        TowardHomesPopups(anna, visited);
      }
      anna.Step(1);
    }
    anna.Step(1);
  }
};

// The week's event joined from home's invitation or from its own screen, the game, the server or
// both killed around the join: the player is entered once, and the screen, reached again, shows
// the event joined, with no second join that the server refuses.
TEST_F(KilledEventJoin, AnEventJoinedAroundAKillIsJoinedOnceAndShownJoined) {
  std::mt19937 random(Seed());
  const int rounds = std::max(Rounds() / 4, 3);
  for (int round = 0; round < rounds; ++round) {
    if (round > 0) {
      anna.Skip(TimeSpan::FromDays(7));
      anna.Kill();
      anna.StartAtHome();
    }
    const bool onTheScreen = random() % 2 == 0;
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what =
        Told(round, onTheScreen ? "the screen's join" : "the invitation's join", instant, victim);
    OnToTheInvitation();
    std::string join = "SpecialEventsJoinProxy/Join";
    if (onTheScreen) {
      anna.Tap("SpecialEventsJoinProxy/Close");
      anna.WaitUntilGone("SpecialEventsJoinProxy");
      anna.Tap("specialEvent");
      anna.WaitFor("State/Join");
      anna.Step(1);
      join = "State/Join";
    }
    TapAroundAKill(online.server, anna, join, "SE_JoinEvent", instant, victim, random);
    if (instant == Instant::Unanswered) {
      EXPECT_EQ(
          Count(database, "SELECT COUNT(*) FROM special_event_entries WHERE user_id = ?", {id}),
          round + 1)
          << what << ": joined with the lost answer";
    }
    OnToTheJoinedEvent();
    EXPECT_TRUE(anna.CanTap("State/Play")) << what << ": the event shown joined";
    EXPECT_EQ(Count(database, "SELECT COUNT(*) FROM special_event_entries WHERE user_id = ?", {id}),
              round + 1)
        << what << ": joined once";
  }
}

// The week's event joined and won, its place collected from home's congratulations on the
// Saturday, the game, the server or both killed around the collection, each round in a week of
// its own: the place is paid once, by that tap or by the popup's that the next visit of home
// offers again, and not again after.
TEST_F(KilledEventJoin, AnEventsPlaceCollectedAroundAKillIsPaidOnce) {
  std::mt19937 random(Seed());
  const auto redeemed = [&] {
    return Count(database,
                 "SELECT COUNT(*) FROM special_event_entries WHERE user_id = ? AND redeemed = 1",
                 {id});
  };
  // Home's popups first; a visit of home after them offers the place to collect.
  const auto toTheCongratulations = [&] {
    bool visited = false;
    for (int tries = 0; tries < 30 && !(anna.CanTap("SpecialEventsCongratsProxy/Redeem") &&
                                        anna.Do("screen")["panels"].ToString().find(
                                            "SpecialEventsCongratsProxy") != std::string::npos);
         ++tries) {
      if (anna.CanTap("SystemDialog/Decline")) {
        anna.Tap("SystemDialog/Decline");
      } else if (anna.Sees("SpecialEventsCongratsProxy")) {
        // Coming in: its Close would collect the place too.
      } else {
        TowardHomesPopups(anna, visited);
      }
      anna.Step(1);
    }
  };
  // A week a round, each with its own event.
  for (int round = 0; round < std::max(Rounds() / 4, 3); ++round) {
    if (round > 0) anna.Skip(TimeSpan::FromDays(4));  // Saturday to Wednesday
    std::string event;
    const Json events = Call(anna, "SE_GetEvents")["events"];
    for (const Json& each : events.Items()) {
      if (!each["isJoined"].BoolOr(false) && event.empty()) event = each["_id"].StringOr("");
    }
    ASSERT_FALSE(event.empty()) << round;
    Call(anna, "SE_JoinEvent", Json::Object({{"eventId", event}}));
    const std::string match = Format("event-{0}", round);
    ASSERT_EQ(Call(anna, "StartMatch", Match(match, 0))["Confirm"], Json(true));
    Call(anna, "EndMatch", Match(match, 1));
    // Saturday: played no more, and the place waits at home.
    anna.Skip(TimeSpan::FromDays(3));
    anna.Kill();
    anna.StartAtHome();
    toTheCongratulations();
    ASSERT_TRUE(anna.CanTap("SpecialEventsCongratsProxy/Redeem")) << round;
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    // The popup's Close and the back key collect the place too, as they close it.
    const int way = static_cast<int>(random() % 3);
    const std::string what = Told(round,
                                  way == 0   ? "the event's place"
                                  : way == 1 ? "the event's place by its Close"
                                             : "the event's place by the back key",
                                  instant, victim);
    const int64_t coins = Held("coins");
    if (way == 2) {
      Arrange(anna, instant, "SE_RedeemPrize");
      anna.Back();
      WaitToKill(anna, instant, random);
      KillAndStart(online.server, anna, victim);
      anna.Step(3);
    } else {
      TapAroundAKill(
          online.server, anna,
          way == 0 ? "SpecialEventsCongratsProxy/Redeem" : "SpecialEventsCongratsProxy/Close",
          "SE_RedeemPrize", instant, victim, random);
    }
    if (instant == Instant::Unanswered) EXPECT_EQ(redeemed(), round + 1) << what;
    // Paid, or not yet and then by the popup that home offers again.
    if (redeemed() == round) {
      toTheCongratulations();
      EXPECT_TRUE(anna.CanTap("SpecialEventsCongratsProxy/Redeem")) << what << ": the place lost";
      if (anna.CanTap("SpecialEventsCongratsProxy/Redeem")) {
        anna.Tap("SpecialEventsCongratsProxy/Redeem");
        anna.Step(3);
      }
    }
    EXPECT_EQ(redeemed(), round + 1) << what;
    EXPECT_EQ(Held("coins") - coins, 5000) << what << ": the first place's";
    anna.Kill();
    anna.StartAtHome();
    anna.Step(3);
    EXPECT_FALSE(anna.Sees("SpecialEventsCongratsProxy")) << what << ": offered again";
    EXPECT_EQ(Held("coins") - coins, 5000) << what << ": paid again";
  }
}

}  // namespace
}  // namespace tresk
