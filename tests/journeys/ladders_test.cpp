#include <gtest/gtest.h>

#include <string>

#include "platform/base/format.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

/// From the invitation at home, into the week's event and onto its table.
void JoinAndPlay(Player& player) {
  player.WaitFor("SpecialEventsJoinProxy");
  player.Tap("SpecialEventsJoinProxy/Join");
  player.WaitFor("SpecialEventsUIProxy");
  player.WaitFor("State/Play");
}

// The week's event shows its ladder on its screen: a win at its table climbs it, the slider fills
// to the first milestone, which pays as it is reached, and its prizes show under it.
TEST(Ladders, AWinAtTheEventsTableClimbsItsLadderOnItsScreen) {
  Player anna({.ticketedEvents = true, .quickBots = true});
  anna.StartAtHome();  // a Wednesday: the week's event takes entries and is played
  JoinAndPlay(anna);
  anna.Step(2);
  ASSERT_TRUE(anna.Sees("Milestones")) << "the ladder of the event's round";
  EXPECT_EQ(anna.Text("Milestones/Progress"), "0");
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
  anna.Shot("/tmp/tresk/build/ladders_slider_first.png");
}

}  // namespace
}  // namespace tresk
