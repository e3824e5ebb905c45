/*
 * Checks a player's statistics, balances, items and record by working on Player objects inside
 * server calls, not through a client's requests. What a call changed is then read from the player
 * itself or from the notifications pushed to the clients once it is over.
 */
#include "server/players/player.h"

#include "platform/base/clock.h"
#include "server/core/call.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class Players : public ServerTest {};
TRESK_OVER_BOTH_TRANSPORTS(Players);

TEST_P(Players, StatisticsStartAgainWithEachInterval) {
  const auto id = SignIn("anna")->Id();
  const auto winOn = [&](DateTime day, int sweeps) {
    // Turns the wanted day into a distance from now. The expectations below build on each other's
    // totals, so they must run in this order.
    Clock::Jump(day - DateTime::UtcNow());
    Json stats;
    server.Run(id, [&](Call& call) {
      Player player(call);
      player.AddStatistic("gWon");
      player.RaiseStatistic("MaxTreskeH", sweeps);
      stats = player.PublicProfile()["stats"];
    });
    return Format("{0} {1} {2} {3}, best {4} of {5}", stats["daily"]["gWon"],
                  stats["weekly"]["gWon"], stats["monthly"]["gWon"], stats["total"]["gWon"],
                  stats["daily"]["MaxTreskeH"], stats["total"]["MaxTreskeH"]);
  };
  EXPECT_EQ(winOn(DateTime(2040, 4, 28, 12), 3), "1 1 1 1, best 3 of 3");  // a Saturday
  EXPECT_EQ(winOn(DateTime(2040, 4, 29, 12), 1), "1 2 2 2, best 1 of 3");
  // Monday starts a new week, so the weekly count falls back to 1 while the month goes on to 3.
  EXPECT_EQ(winOn(DateTime(2040, 4, 30, 12), 0), "1 1 3 3, best 0 of 3");
  // A new month inside the same week: the monthly count restarts, the weekly one reaches 2, and 4
  // beats the total's best of 3.
  EXPECT_EQ(winOn(DateTime(2040, 5, 1, 12), 4), "1 2 1 4, best 4 of 4");
}

TEST_P(Players, OneCallMayChangeSeveralPlayersButNotTakeTheirItems) {
  const auto anna = SignIn("anna");
  const auto bruno = SignIn("bruno");
  server.Run(anna->Id(), [&](Call& call) {
    Player giver(call);
    Player taker(call, bruno->Id());
    giver.Add("coins", -10);
    taker.Add("coins", 10);
    const auto hat = taker.AddItem("hat");
    EXPECT_FALSE(giver.RemoveItem(hat));
    EXPECT_TRUE(taker.RemoveItem(hat));
    EXPECT_THROW(taker.Record(), Forbidden);
    // The sum would pass the largest 64-bit value. The refusal leaves bruno's balance alone, as
    // the 1010 below shows.
    EXPECT_THROW(taker.Add("coins", INT64_MAX), Conflict);
    EXPECT_EQ(giver.Transaction()["currencies"]["currency.coins"]["delta"], -10);
  });
  // The pushes arrive as time is stepped, and Last() needs one for each player.
  ASSERT_TRUE(StepUntil(
      [&] { return !anna->Notified(1001).IsEmpty() && !bruno->Notified(1001).IsEmpty(); }));
  EXPECT_EQ(anna->Notified(1001).Last()["currencies"]["coins"], 990);
  EXPECT_EQ(bruno->Notified(1001).Last()["currencies"]["coins"], 1010);
}

TEST_P(Players, TheRecordCarriesTheSuperTableRunOnlyOnceItHasOne) {
  const auto id = SignIn("anna")->Id();
  server.Run(id, [&](Call& call) {
    Player player(call);
    EXPECT_FALSE(player.Record().Contains("superMission"));
    player.SetData("superMission", R"({"stars": 3, "isEnabled": true, "prizesV2": []})");
    const auto record = player.Record();
    EXPECT_EQ(record["superMission"]["stars"], 3);
    EXPECT_EQ(record["superMission"]["isEnabled"], true);
  });
}

}  // namespace
}  // namespace tresk::server
