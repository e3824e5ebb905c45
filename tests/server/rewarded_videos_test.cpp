/*
 * Checks what a player earns with videos: a shorter wait for the daily chest, the steps of a prize
 * ladder, a multiplied win and the safe. Each paying call is followed by a repeat, with balances
 * compared, because a client may send a call again. A repeat throws for the chest, the ladder and
 * the safe, while a second EndMatch is answered without paying. Waits are passed by moving the
 * clock, and progress is read from the player's data, which holds strings.
 */
#include "platform/base/clock.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class VideosAndChest : public ServerTest {
 public:
  VideosAndChest() {
    server.WriteConfig("doubled.json", R"({"type": "table", "name": "Doubled", "content": {
        "_id": "Doubled", "material": "Baize", "playMode": "Multiplayer",
        "bet": {"type": "Coins", "value": 125}, "betWinMulti": 2,
        "videoMultipliers": [{"type": "Coins", "value": 2}, {"type": "Tokens", "value": 2}]}})");
  }

 protected:
};
TRESK_OVER_BOTH_TRANSPORTS(VideosAndChest);

TEST_P(VideosAndChest, TheChestPaysOnceAWaitAndAVideoShortensItOnce) {
  const auto anna = SignIn("anna");
  const int64_t coins = Balance(anna, "coins");
  const Json prizes = Rpc(anna, "DailyChest_ConsumeChest", R"({"type": "freeCoins"})")["prizes"];
  ASSERT_GE(prizes.Count(), 1);
  const int64_t paid = prizes[0]["amount"].AsInt64();
  EXPECT_EQ(prizes[0]["id"].AsString(), "currency.coins");
  // The amount is held only to a range, so the balance is checked against the amount that the
  // answer told.
  EXPECT_TRUE(paid >= 300 && paid <= 1200) << paid;
  EXPECT_EQ(Balance(anna, "coins"), coins + paid);
  EXPECT_EQ(Data(anna, "dailyChest.lastReduced"), "false");

  // A repeat, as after a lost answer, pays nothing.
  EXPECT_ANY_THROW(Rpc(anna, "DailyChest_ConsumeChest", R"({"type": "freeCoins"})"));
  EXPECT_ANY_THROW(Rpc(anna, "DailyChest_ConsumeChest", R"({"type": "starterPack"})"));
  EXPECT_EQ(Balance(anna, "coins"), coins + paid);

  Rpc(anna, "DailyChest_ReduceCoolDown");
  EXPECT_EQ(Data(anna, "dailyChest.lastReduced"), "true");
  // The wait can be shortened once for each chest; the flag goes back to "false" when the next one
  // is consumed, which allows it again.
  EXPECT_ANY_THROW(Rpc(anna, "DailyChest_ReduceCoolDown"));

  Clock::Jump(TimeSpan::FromHours(2.9));
  EXPECT_ANY_THROW(Rpc(anna, "DailyChest_ConsumeChest", R"({"type": "freeCoins"})"));
  // 2.9 hours were too few and 2.9 + 0.2 = 3.1 are enough, so the shortened wait ends between the
  // two.
  Clock::Jump(TimeSpan::FromHours(0.2));
  Rpc(anna, "DailyChest_ConsumeChest", R"({"type": "freeCoins"})");
  EXPECT_EQ(Data(anna, "dailyChest.lastReduced"), "false");
}

TEST_P(VideosAndChest, TheLadderPaysEachStepOnceItsVideosAreWatchedApart) {
  const auto anna = SignIn("anna");
  const Json steps = Rpc(anna, "RewardedVideos_GetPrizes")["prizes"];
  ASSERT_EQ(steps.Count(), 5);
  EXPECT_EQ(steps[0]["prize"][0]["type"].AsString(), "Coins");
  EXPECT_EQ(steps[0]["prize"][0]["value"].AsInt(), 500);
  EXPECT_EQ(steps[4]["prize"].Count(), 2);

  // Nothing has been watched yet, so the first step cannot be opened.
  EXPECT_ANY_THROW(Rpc(anna, "RewardedVideos_Open"));
  Rpc(anna, "RewardedVideos_Watched");
  EXPECT_ANY_THROW(Rpc(anna, "RewardedVideos_Watched"));  // before the delay: counts nothing
  EXPECT_EQ(Data(anna, "rewardedVideos.watched"), "1");
  // With the one already counted these make three, which fills the first step. The ten minutes
  // pass the delay between videos.
  for (int video = 0; video < 2; ++video) {
    Clock::Jump(TimeSpan::FromMinutes(10));
    Rpc(anna, "RewardedVideos_Watched");
  }
  EXPECT_ANY_THROW(Rpc(anna, "RewardedVideos_Watched"));  // the step is full

  const int64_t coins = Balance(anna, "coins");
  Rpc(anna, "RewardedVideos_Open");
  EXPECT_EQ(Balance(anna, "coins"), coins + 500);
  // Opening moves on to step 1 and empties the count of videos, so a repeat finds an unfilled step
  // and is refused.
  EXPECT_EQ(Data(anna, "rewardedVideos.toOpen"), "1");
  EXPECT_EQ(Data(anna, "rewardedVideos.watched"), "0");
  EXPECT_ANY_THROW(Rpc(anna, "RewardedVideos_Open"));
  EXPECT_EQ(Balance(anna, "coins"), coins + 500);
}

TEST_P(VideosAndChest, AfterTheLastStepTheLadderWaitsForMidnight) {
  const auto anna = SignIn("anna");
  server.Run(anna->Id(), [&](Call& call) {
    Player player(call);
    // Steps count from 0, so "4" is the last of the five. Writing the state directly spares the
    // test the four steps before it.
    player.SetData("rewardedVideos.toOpen", "4");
    player.SetData("rewardedVideos.watched", "3");
  });
  const int64_t tokens = Balance(anna, "tokens");
  Rpc(anna, "RewardedVideos_Open");
  EXPECT_EQ(Balance(anna, "tokens"), tokens + 10);
  EXPECT_EQ(Data(anna, "rewardedVideos.toOpen"), "0");
  const auto next =
      DateTime::Parse(Data(anna, "rewardedVideos.nextTime"), DateStyle::AssumeUniversal);
  // Midnight, later than now and at most a day off, can only be the coming one in UTC. At midnight
  // exactly it is a whole day away, hence LE and not LT.
  EXPECT_EQ(next.TimeOfDay(), TimeSpan());
  EXPECT_GT(next, DateTime::UtcNow());
  EXPECT_LE(next - DateTime::UtcNow(), TimeSpan::FromDays(1));
}

TEST_P(VideosAndChest, AWatchedVideoMultipliesOneWinEverySoManyMatchesAndOnlyOnce) {
  const auto anna = SignIn("anna");
  // Plays one match from start to end, and gives whether the start granted the multiplier and how
  // many coins the end paid.
  const auto play = [&](const std::string& matchId, bool video, int result) {
    const Json request = Json::Object(
        {{"matchConfigKey", "Doubled"}, {"matchId", matchId}, {"enableVideoMultiplier", video}});
    const bool enabled =
        Rpc(anna, "StartMatch", request.ToString())["Resp"]["VideoMultiplierEnabled"].AsBool();
    // The end repeats the start's request, with its wish for the multiplier. The second match asks
    // in both and is still paid 200, so what the start granted decides.
    Json ended = request;
    ended.Set(
        "matchResult",
        Json::Object({{"result", result},
                      {"teamId", 0},
                      {"handsPlayed", 1},
                      {"matchScore", result == 1 ? Json::Array({11, 4}) : Json::Array({4, 11})}}));
    // Read after the start, so that what StartMatch takes stays out of the difference and a loss
    // comes to 0.
    const int64_t before = Balance(anna, "coins");
    Rpc(anna, "EndMatch", ended.ToString());
    Rpc(anna, "EndMatch", ended.ToString());  // a repeat pays nothing more
    return std::pair(enabled, Balance(anna, "coins") - before);
  };
  // The table pays 200 for a win; doubled, 400.
  EXPECT_EQ(play("first", true, 1), std::pair(true, int64_t{400}));
  EXPECT_EQ(play("second", true, 1), std::pair(false, int64_t{200})) << "not before three starts";
  // A start that asks for no video still counts towards the three: the grant at the first match
  // comes again at the fourth.
  EXPECT_EQ(play("third", false, 1), std::pair(false, int64_t{200}));
  EXPECT_EQ(play("fourth", true, 2), std::pair(true, int64_t{0})) << "a loss pays nothing";
}

TEST_P(VideosAndChest, TheSafeOpensAfterFiveVideosPaysOnceAndRunsOutAfterFour) {
  const auto anna = SignIn("anna");
  EXPECT_ANY_THROW(Rpc(anna, "SafeOpen")) << "still locked";
  for (int safe = 0; safe < 4; ++safe) {
    for (int video = 0; video < 5; ++video) {
      // The jump sets each video apart from the one before it.
      Clock::Jump(TimeSpan::FromSeconds(6));
      Rpc(anna, "SafeWatched");
    }
    // The wait is passed for the sixth video as well, so it is refused for the full count and not
    // for coming too soon.
    Clock::Jump(TimeSpan::FromSeconds(6));
    EXPECT_ANY_THROW(Rpc(anna, "SafeWatched")) << "a sixth counts nothing";
    EXPECT_EQ(Data(anna, "safeVideosWatched"), "5");
    const int64_t coins = Balance(anna, "coins");
    const int64_t tokens = Balance(anna, "tokens");
    Rpc(anna, "SafeOpen");
    EXPECT_ANY_THROW(Rpc(anna, "SafeOpen")) << "a repeat changes nothing";
    // Compared after the repeated SafeOpen, so the sums cover both calls and show that only one
    // paid.
    EXPECT_EQ(Balance(anna, "coins"), coins + 2000);
    EXPECT_EQ(Balance(anna, "tokens"), tokens + 5);
    EXPECT_EQ(Data(anna, "safeVideosWatched"), "0");
  }
  EXPECT_EQ(Data(anna, "safesOpened"), "4");
  // With the wait passed and the count at 0, only the four safes already opened can be the reason
  // for the refusal.
  Clock::Jump(TimeSpan::FromSeconds(6));
  EXPECT_ANY_THROW(Rpc(anna, "SafeWatched")) << "no safe is left";
}

}  // namespace
}  // namespace tresk::server
