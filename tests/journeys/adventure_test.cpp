/*
 * Drives the game through a scripted player and checks which adventure panels show for a given
 * saved state. Each run starts the app at home, feeds it a whole status as JSON through the
 * "adventure-status" command, then waits for panels by name and reads or taps them. The state
 * decides the path: a won mission with an unopened prize leads to the prize panel, and a redeemed
 * one leads straight to the mission panel. A run must be at home before its status is sent, and
 * Kill ends it so that the next one starts afresh with the same player.
 */
#include <gmock/gmock.h>

#include "support/journey/player.h"

namespace tresk {
namespace {

/// An adventure of nine milestones played without the server, in the driver's week: the first
/// mission won, its prize (the first key) still to open.
constexpr char kWonTheFirst[] =
    R"({"milestones":{"milestonesId":"adv_autumn","active":{"start":"2025-01-01T00:00:00Z","end":"2025-02-10T00:00:00Z"},"tableId":"Table_1","assetUrl":"adventure"},"ladder":[{"target":1,"mission":{"_id":"m0","attempts":3,"minAttemptsToRetry":1,"extraAttemptVGood":"adventure_attempt","descriptionKey":"Adventure_Mission_WinTwo","objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":500}]},{"target":2,"mission":{"_id":"m1","attempts":3,"minAttemptsToRetry":1,"descriptionKey":"Adventure_Mission_WinTwo","objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":700}]},{"target":3,"mission":{"_id":"m2","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Tokens","value":3}]},{"target":4,"mission":{"_id":"m3","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":900}]},{"target":5,"mission":{"_id":"m4","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":1000}]},{"target":6,"mission":{"_id":"m5","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Tokens","value":5}]},{"target":7,"mission":{"_id":"m6","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":1500}]},{"target":8,"mission":{"_id":"m7","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":2000}]},{"target":9,"mission":{"_id":"m8","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":5000},{"type":"Tokens","value":10}]}],"progress":{"_id":"adv_autumn","nextMilestone":1,"lastRedeemed":0},"missions":[{"_id":"m0","attempts":1,"objective":2},{"_id":"m1","attempts":1,"objective":1}]})";
/// The same adventure a milestone later, its mission's three attempts spent.
constexpr char kSpent[] =
    R"({"milestones":{"milestonesId":"adv_autumn","active":{"start":"2025-01-01T00:00:00Z","end":"2025-02-10T00:00:00Z"},"tableId":"Table_1","assetUrl":"adventure"},"ladder":[{"target":1,"mission":{"_id":"m0","attempts":3,"minAttemptsToRetry":1,"extraAttemptVGood":"adventure_attempt","descriptionKey":"Adventure_Mission_WinTwo","objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":500}]},{"target":2,"mission":{"_id":"m1","attempts":3,"minAttemptsToRetry":1,"descriptionKey":"Adventure_Mission_WinTwo","objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":700}]},{"target":3,"mission":{"_id":"m2","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Tokens","value":3}]},{"target":4,"mission":{"_id":"m3","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":900}]},{"target":5,"mission":{"_id":"m4","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":1000}]},{"target":6,"mission":{"_id":"m5","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Tokens","value":5}]},{"target":7,"mission":{"_id":"m6","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":1500}]},{"target":8,"mission":{"_id":"m7","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":2000}]},{"target":9,"mission":{"_id":"m8","attempts":3,"objective":{"subject":"wins","threshold":2}},"prizes":[{"type":"Coins","value":5000},{"type":"Tokens","value":10}]}],"progress":{"_id":"adv_autumn","nextMilestone":1,"lastRedeemed":1},"missions":[{"_id":"m1","attempts":3,"objective":1}]})";

/// The same ladder, ending half a minute into the driver's day.
std::string EndingSoon(std::string status) {
  // The key is part of the search text, so only the whole "end" field can match. It has to stay
  // letter for letter as in the status above: if find came back empty-handed, replace would throw
  // std::out_of_range.
  const std::string end = R"("end":"2025-02-10T00:00:00Z")";
  status.replace(status.find(end), end.size(), R"("end":"2025-01-15T12:00:30Z")");
  return status;
}

// The status arrives while the adventure still has 30 seconds to run, so it is accepted as live.
// The minute's skip then passes the end, 12:00:30, before the map is up. The prize of the won
// first mission is still open in this state, which is why its panel is checked as well as the
// map's.
TEST(Adventure, ItsMapOpenedAfterItsEndGoesHome) {
  Player anna;
  anna.StartAtHome();
  anna.Do("adventure-status " + EndingSoon(kWonTheFirst));
  anna.Skip(TimeSpan::FromMinutes(1));  // the map is built after its end
  anna.Step(5);
  EXPECT_TRUE(anna.Sees("New Home"));
  EXPECT_FALSE(anna.Sees("AdventureMainPanelProxy"));
  EXPECT_FALSE(anna.Sees("AdventurePrizePanelProxy")) << "no prize of an adventure that is over";
}

// Three runs of one player: no adventure at all, then a prize waiting, then a mission with no
// attempts left.
TEST(Adventure, OffItLeavesTheTablesAloneAndOnItWalksFromPrizeToMission) {
  Player anna;
  anna.StartAtHome();
  EXPECT_FALSE(anna.Sees("adventure")) << "no button while the season is off";
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");  // the tap is the chooser's, not the adventure's
  anna.Kill();

  // In this status nextMilestone is 1 and lastRedeemed 0, so one prize is due and its panel comes
  // before any mission. Mission m0 counts as won because its objective of 2 reaches the threshold
  // of 2.
  anna.StartAtHome();
  anna.Do(std::string("adventure-status ") + kWonTheFirst);
  anna.WaitFor("AdventurePrizePanelProxy");
  anna.Step(1);
  anna.Shot("/tmp/adventure_prize.png");
  anna.Tap("OpenPrize");
  anna.WaitFor("AdventurePrizePanelProxy/Buttons/Unlock");
  // "Tap to go on" holds for the panel's empty part too, beside the prize.
  const Json gift = anna.Where("AdventurePrizePanelProxy/Prize");
  // Aims halfway between the screen's left edge and the prize, at the prize's mid-height. With a
  // prize at x 300, y 200 and height 100, the tap lands at 150, 250. The same rectangle serves the
  // second tap below, so it is read just once, before the prize is unlocked.
  anna.Do("tap-at " + std::to_string(gift[0].IntOr(0) / 2) + " " +
          std::to_string(gift[1].IntOr(0) + gift[3].IntOr(0) / 2));
  anna.Step(2);
  EXPECT_EQ(anna.Text("AdventurePrizePanelProxy/Keys"), "KEYS FOUND 1/3");
  EXPECT_FALSE(anna.Sees("AdventurePrizePanelProxy/Buttons/Unlock")) << "unlocked once";
  // The second tap has to wait for this button: the same spot unlocks first and closes later, and
  // a tap sent too early would not test the closing.
  anna.WaitFor("AdventurePrizePanelProxy/Buttons/Close");
  // And once the key is in, a tap there closes, as "Close" does.
  anna.Do("tap-at " + std::to_string(gift[0].IntOr(0) / 2) + " " +
          std::to_string(gift[1].IntOr(0) + gift[3].IntOr(0) / 2));
  anna.WaitFor("AdventureChoosePanel");  // the avatar walked on to the next mission
  anna.Step(1);
  anna.Shot("/tmp/adventure_mission.png");
  // The mission panel must show the same count as the prize panel did, so the key just won has
  // carried over.
  EXPECT_EQ(anna.Text("AdventureChoosePanel/Scores/KeysScore"), "1/3");
  EXPECT_TRUE(anna.Sees("AdventureChoosePanel/Table"));
  anna.Kill();

  anna.StartAtHome();
  // Here lastRedeemed has caught up with nextMilestone at 1, so no prize stands in the way and the
  // mission panel opens directly. Mission m1 has used 3 of 3 attempts with 1 win of the 2 needed,
  // so it is lost rather than won, and the panel offers a retry in place of the table.
  anna.Do(std::string("adventure-status ") + kSpent);
  anna.WaitFor("AdventureChoosePanel");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("AdventureChoosePanel/RetryButtons/Retry")) << "a spent mission";
  EXPECT_FALSE(anna.Sees("AdventureChoosePanel/Table"));
}

}  // namespace
}  // namespace tresk
