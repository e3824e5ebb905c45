#include <gtest/gtest.h>

#include <string>

#include "journeys/rough_play.h"
#include "platform/base/format.h"
#include "support/journey/logged_calls.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

/// The right end of a part of the slider's line, and the middle of its milestone `n` (from 1), on
/// the screen.
double RightEnd(Player& player, const std::string& part) {
  const Json rect = player.Where("Milestones/Line/" + part);
  return rect[0].AsDouble() + rect[2].AsDouble();
}
double Middle(Player& player, int n) {
  const Json rect = player.Where(Format("Milestones/Line/Milestone{0}", n));
  return rect[0].AsDouble() + rect[2].AsDouble() / 2;
}

/// From the invitation at home, into the week's event and onto its table.
void JoinAndPlay(Player& player) {
  player.WaitFor("SpecialEventsJoinProxy");
  player.Tap("SpecialEventsJoinProxy/Join");
  player.WaitFor("SpecialEventsUIProxy");
  player.WaitFor("State/Play");
}

// The week's event shows its ladder on its screen: a win at its table climbs it, the slider fills
// to the first milestone, which pays as it is reached, and its prizes show under it.
/// From home, a match at the week's event's table, and its ladder's prizes' sheet opened.
void OpenThePrizesSheetAfterAMatch(Player& player) {
  player.StartAtHome();
  JoinAndPlay(player);
  player.WaitFor("Milestones/Progress");
  player.Tap("Milestones/Open");
  player.Step(1.5);
}

/// The ladder's completion bought on its prizes' sheet, which stays open.
void BuyTheCompletion(Player& player) {
  player.Tap("MilestonePrizes/Sheet/Complete");
  player.Tap("Accept");
  player.Step(4);
}

TEST(Ladders, AWinAtTheEventsTableClimbsItsLadderOnItsScreen) {
  Player anna({.ticketedEvents = true, .quickBots = true});
  anna.StartAtHome();  // a Wednesday: the week's event takes entries and is played
  JoinAndPlay(anna);
  anna.Step(2);
  ASSERT_TRUE(anna.Sees("Milestones")) << "the ladder of the event's round";
  EXPECT_EQ(anna.Text("Milestones/Progress"), "0");
  EXPECT_LE(RightEnd(anna, "Bar"), Middle(anna, 1) + 1) << "no bar runs past a milestone unreached";
  // No milestone selected, no prizes shown: the card ends under its line, and the ranking has the
  // room.
  const Json card = anna.Where("Milestones"), line = anna.Where("Milestones/Line");
  EXPECT_LE(card[1].AsDouble() + card[3].AsDouble() - line[1].AsDouble() - line[3].AsDouble(), 80);
  anna.Shot("/tmp/tresk/build/ladders_slider_start.png");
  // Until a match is won: each loss climbs nothing.
  int64_t coins = 0;
  for (int match = 0; match < 6 && anna.Text("Milestones/Progress") == "0"; ++match) {
    anna.Tap("State/Play");
    anna.WaitFor("ChooseTablePanel");
    coins = anna.Balance();
    anna.Do(Format("deal {0}", 2 + match));
    anna.PlayMatch("Table_SE");
    anna.WaitFor("ChooseTablePanel");
    if (anna.Balance() == coins + 500) {
      // The first milestone's prize, paid as the win reached it.
      anna.Back();
      anna.WaitFor("SpecialEventsUIProxy");
      anna.Step(4);
      break;
    }
    anna.Back();
    anna.WaitFor("SpecialEventsUIProxy");
    anna.Step(2);
  }
  anna.Step(6);
  EXPECT_EQ(anna.Text("Milestones/Progress"), "1");
  EXPECT_TRUE(anna.Sees("Milestones/Prizes2")) << "the next milestone, selected";
  // Covered up to the milestone reached, and the bar on to the next one, where it ends.
  EXPECT_NEAR(RightEnd(anna, "Covered"), Middle(anna, 1), 1);
  EXPECT_NEAR(RightEnd(anna, "Bar"), Middle(anna, 2), 1);
  anna.Shot("/tmp/tresk/build/ladders_slider_first.png");
  anna.Back();
  anna.WaitUntilGone("SpecialEventsUIProxy");

  // The slider and the prizes' sheet of its ladder, at the smallest and the tallest size.
  anna.AtEverySize(
      [&](const char* size, const char* language) {
        anna.Tap("specialEvent");
        anna.WaitFor("SpecialEventsUIProxy");
        anna.WaitFor("Milestones/Progress");
        anna.Step(3);
        EXPECT_EQ(anna.Text("Milestones/Progress"), "1") << size;
        anna.Shot(Format("/tmp/tresk/build/ladders_slider_{0}_{1}.png", size, language));
        anna.Tap("Milestones/Open");
        anna.Step(1.5);
        EXPECT_TRUE(anna.Sees("MilestonePrizes/Sheet/Summary/Holder1")) << "the prize collected";
        anna.Shot(Format("/tmp/tresk/build/ladders_prizes_{0}_{1}.png", size, language));
        anna.Tap("MilestonePrizes/Sheet/Header/Close");
        anna.Step(1);
        anna.Back();
        anna.WaitUntilGone("SpecialEventsUIProxy");
      },
      {"450x800", "1080x2400"});
}

// The win that reaches the first milestone says so over the match's end screen, under the table's
// bar and clear of its choices, for a moment; a loss, which climbs nothing, says nothing.
TEST(Ladders, AMilestoneReachedByAMatchIsToldOverItsEndScreen) {
  Player anna({.ticketedEvents = true, .quickBots = true});
  anna.StartAtHome();
  JoinAndPlay(anna);
  anna.Step(2);
  bool won = false;
  for (int match = 0; match < 6 && !won; ++match) {
    anna.Tap("State/Play");
    anna.WaitFor("ChooseTablePanel");
    anna.Do(Format("deal {0}", 2 + match));
    anna.Step(1);  // the chooser in
    anna.Do("choose Table_SE");
    Json hand = anna.Do("hand");
    while (!hand["finished"].AsBool()) {
      anna.Tap("Choices/Continue");
      hand = anna.Do("hand");
    }
    won = hand["won"].AsBool();
    anna.WaitFor("EndGameSheet");
    if (won) {
      anna.WaitFor("MilestoneReached/Card");  // as the server's news of the progress comes
      anna.Step(1);
      EXPECT_EQ(anna.Text("MilestoneReached/Title"), "MILESTONE REACHED!");
      const Json card = anna.Where("MilestoneReached/Card"), leave = anna.Where("Choices/Leave");
      EXPECT_LE(card[1].AsDouble() + card[3].AsDouble(), leave[1].AsDouble());
      anna.Shot("/tmp/tresk/build/ladders_milestone_reached.png");
      anna.WaitUntilGone("MilestoneReached/Card");
    } else {
      anna.Step(3);
      EXPECT_FALSE(anna.Sees("MilestoneReached/Card")) << "a loss climbs nothing";
    }
    if (anna.Sees("Choices/Leave")) anna.Tap("Choices/Leave");
    anna.WaitFor("ChooseTablePanel");
    anna.Back();
    anna.WaitFor("SpecialEventsUIProxy");
    anna.Step(2);
  }
  ASSERT_TRUE(won);
  EXPECT_EQ(anna.Text("Milestones/Progress"), "1");
}

// The prizes' sheet sells the ladder's completion: bought, every milestone is reached and paid,
// and the slider stands at the end, offering the completion no more.
TEST(Ladders, TheCompletionBoughtOnThePrizesSheetReachesEveryMilestone) {
  Player anna({.ticketedEvents = true, .quickBots = true});
  OpenThePrizesSheetAfterAMatch(anna);
  EXPECT_NE(anna.Text("MilestonePrizes/Sheet/Complete/Label").find("2.99"), std::string::npos);
  BuyTheCompletion(anna);
  EXPECT_EQ(anna.Text("Milestones/Progress"), "10");
  EXPECT_TRUE(anna.Sees("MilestonePrizes/Sheet/Summary/Holder2")) << "every prize collected";
  EXPECT_FALSE(anna.Sees("MilestonePrizes/Sheet/Complete"));
  anna.Shot("/tmp/tresk/build/ladders_completed.png");
  anna.Tap("MilestonePrizes/Sheet/Header/Close");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("Milestones/FillEgg")) << "the end reached";
  EXPECT_FALSE(anna.Sees("Milestones/Open")) << "nothing left to buy";
  anna.Shot("/tmp/tresk/build/ladders_all_reached.png");

  // Nor in the next run: the gift shows the prizes, and no completion is offered.
  anna.Quit();
  anna.StartAtHome();
  anna.Tap("specialEvent");
  anna.WaitFor("Milestones/FillEgg");
  EXPECT_FALSE(anna.Sees("Milestones/Open"));
  anna.Tap("Milestones/FillEgg");
  anna.Step(1.5);
  EXPECT_TRUE(anna.Sees("MilestonePrizes/Sheet/Summary/Holder2"));
  EXPECT_FALSE(anna.Sees("MilestonePrizes/Sheet/Complete"));
  anna.Shot("/tmp/tresk/build/ladders_all_reached_prizes.png");
}

// The completion's Complete tapped again in every frame while its purchase is on its way: the
// ladder is bought once, and the store asks to be paid once.
TEST(Ladders, TheCompletionTappedAgainWhileItsPurchaseIsOnItsWayIsBoughtOnce) {
  Player anna({.ticketedEvents = true, .quickBots = true});
  const LoggedCalls logged{{&anna}};
  OpenThePrizesSheetAfterAMatch(anna);
  anna.Do("stall Purchasing_StartPurchase 1");
  const std::string sheet = anna.Where("MilestonePrizes/Sheet").ToString();
  anna.Tap("MilestonePrizes/Sheet/Complete");
  anna.Shot("/tmp/tresk/build/ladders_completion_on_its_way.png");
  EXPECT_FALSE(anna.Sees("LoadingScreen/Spinner")) << "the sheet shows its own spinner alone";
  EXPECT_TRUE(anna.Sees("MilestonePrizes/Sheet/Complete/Spinner"));
  EXPECT_EQ(anna.Where("MilestonePrizes/Sheet").ToString(), sheet) << "the sheet moved";
  int tapped = 0;
  for (int frame = 0; frame < 20; ++frame) {
    if (anna.Try("tap-now MilestonePrizes/Sheet/Complete")["ok"].AsBool()) ++tapped;
    anna.Do("frame");
  }
  anna.Do("heal");
  anna.WaitFor("SystemDialog/Sheet/Buttons/Accept");
  anna.Shot("/tmp/tresk/build/ladders_completion_store_dialog.png");
  EXPECT_EQ(anna.Where("MilestonePrizes/Sheet").ToString(), sheet)
      << "the sheet moved behind the store's dialog";
  anna.Tap("Accept");
  anna.Step(4);
  EXPECT_EQ(tapped, 0) << "the Complete takes no tap while its purchase is on its way";
  EXPECT_EQ(anna.LogLinesWith({"SEND: id:Purchasing_StartPurchase"}), 1);
  EXPECT_FALSE(anna.SeesWithin("SystemDialog", 2)) << "a second payment asked for";
  EXPECT_EQ(anna.Text("Milestones/Progress"), "10");
}

// The week's ladder completed, and the game left open into the next week: the event's screen,
// made in the last week, shows the new week's ladder from its start, not the last one's end.
TEST(Ladders, ALadderCompletedAndLeftOpenIntoTheNextWeekShowsThatWeeksLadderFromItsStart) {
  Player anna({.ticketedEvents = true, .quickBots = true});
  OpenThePrizesSheetAfterAMatch(anna);
  BuyTheCompletion(anna);
  EXPECT_EQ(anna.Text("Milestones/Progress"), "10");
  anna.Tap("MilestonePrizes/Sheet/Header/Close");
  anna.Step(1);
  anna.Back();
  anna.WaitUntilGone("SpecialEventsUIProxy");
  LeaveTheGameOpenForAWeek(anna);
  anna.Tap("specialEvent");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.WaitFor("State/Join");
  anna.Step(4);
  EXPECT_EQ(anna.Text("Milestones/Progress"), "0");
  EXPECT_FALSE(anna.Sees("Milestones/FillEgg"));
  anna.Shot("/tmp/tresk/build/ladders_next_week.png");
  anna.Tap("Milestones/Open");
  anna.Step(1.5);
  EXPECT_FALSE(anna.Sees("MilestonePrizes/Sheet/Summary/Holder1")) << "no prize collected yet";
  EXPECT_TRUE(anna.Sees("MilestonePrizes/Sheet/Total/Holder1"));
  anna.Shot("/tmp/tresk/build/ladders_next_week_prizes.png");
}

// The ladder cannot be had: the screen shows its event and ranking without the ladder's card, and
// no spinner waits; the next run of the game asks again and shows it.
TEST(Ladders, ALadderThatCannotBeLoadedLeavesTheEventsScreenWhole) {
  Player anna({.ticketedEvents = true, .quickBots = true});
  anna.StartAtHome();
  anna.Do("fail Milestones_Query always");
  anna.Expect("RpcAsync(Milestones_Query)");
  anna.Expect("Cannot connect to destination host");
  JoinAndPlay(anna);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("Milestones")) << "no card for a ladder that is not there";
  EXPECT_FALSE(anna.Sees("Milestones/Spinner"));
  EXPECT_TRUE(anna.Sees("Recap/Rank"));
  anna.Shot("/tmp/tresk/build/ladders_failed.png");
  anna.Do("heal");
  anna.Back();
  anna.WaitUntilGone("SpecialEventsUIProxy");
  anna.Kill();
  anna.StartAtHome();
  anna.Tap("specialEvent");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.WaitFor("Milestones/Progress");
  EXPECT_EQ(anna.Text("Milestones/Progress"), "0");
}

}  // namespace
}  // namespace tresk
