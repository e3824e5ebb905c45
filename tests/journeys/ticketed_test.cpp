#include <gtest/gtest.h>

#include "platform/base/format.h"
#include "platform/base/json.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

/// The driver's clock starts on this day at noon.
std::string Day(int day) { return Format("2025-01-{0:00}T12:00:00Z", day); }

Json Window(int from, int to) { return Json::Object({{"start", Day(from)}, {"end", Day(to)}}); }

Json Prize(int coins, int tokens) {
  Json currencies = Json::Array().Add(Json::Object({{"type", "Coins"}, {"value", coins}}));
  if (tokens > 0) currencies.Add(Json::Object({{"type", "Tokens"}, {"value", tokens}}));
  return Json::Object({{"currencies", currencies}});
}

/// A phase of the carnival: joined from `join` to `play`, played from `play` to `end`.
Json Phase(int n, int join, int play, int end) {
  return Json::Object({{"_id", Format("carnevale_{0}", n)},
                       {"masterEvent", "carnevale"},
                       {"assets", "carnevale"},
                       {"joinWindow", Window(join, end)},
                       {"playWindow", Window(play, end)},
                       {"tables", Json::Array().Add("Table_1")},
                       {"maxMatches", 10},
                       {"prizes", Json::Array().Add(Prize(5000, 50)).Add(Prize(2500, 0))},
                       {"joinedCount", 300 * n}});
}

/// Three phases on the 15th: the first ended with the player second, the second running and
/// joined, the third still to come.
std::string Carnival() {
  Json first = Phase(1, 6, 9, 12);
  first.Set("isJoined", true);
  first.Set("canRedeem", true);
  first.Set(
      "userData",
      Json::Object({{"rank", 2}, {"score", 820}, {"played", 10}, {"prizes", Prize(2500, 0)}}));
  Json second = Phase(2, 11, 14, 17);
  second.Set("isJoined", true);
  second.Set("canPlay", true);
  Json third = Phase(3, 14, 18, 21);
  third.Set("canJoin", true);
  const Json board = Json::Object(
      {{"top", Json::Array().Add(Json::Object({{"userId", "ME"}, {"rank", 2}, {"score", 820}}))}});
  return Json::Object({{"events", Json::Array().Add(first).Add(second).Add(third)},
                       {"leaderboards", Json::Object({{"carnevale_1", board}})}})
      .ToString();
}

TEST(TicketedEvents, APhasesPrizeWaitsAtHomeAndItsCollectionShowsThatPhaseThenTheRunningOnesPlay) {
  Player anna;
  anna.StartAtHome();
  anna.Do("special-events " + Carnival());
  // The next visit of home offers the first phase's prize.
  anna.Do("open Store");
  anna.Back();
  anna.WaitFor("SpecialEventsCongratsProxy");
  anna.Shot("/tmp/ticketed_congrats.png");
  EXPECT_EQ(anna.Text("SpecialEventsCongratsProxy/Winner/Position"), "2");
  anna.Tap("Redeem");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.WaitUntilGone("SpecialEventsCongratsProxy");
  anna.Step(1);
  EXPECT_EQ(anna.Text("PhaseStatus/Label"), "PHASE 1") << "the phase of the prize, once";
  EXPECT_TRUE(anna.Sees("State/MyPosition"));
  anna.Shot("/tmp/ticketed_phase1.png");
  anna.Tap("Phase2");
  anna.Step(1);
  EXPECT_EQ(anna.Text("PhaseStatus/Label"), "PHASE 2");
  anna.Tap("State/Play");
  anna.WaitFor("Table_1");
}

}  // namespace
}  // namespace tresk
