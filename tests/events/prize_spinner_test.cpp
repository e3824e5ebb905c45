/*
 * Checks how amounts are cut into digit groups and what one reel builds from them. Play adds the
 * won amount to the caller's list, then lays out slots and lines; IsDone reports the end through
 * the callback that was passed to Play.
 */
#include "events/prizes/prize_spinner.h"
#include "platform/engine/text/text.h"
#include "support/engine/engine_test.h"

namespace tresk::events {
namespace {

TEST(PrizeSpinnerDigits, TheLeftmostDigitsStandAloneAndTheRestInThrees) {
  EXPECT_EQ(DigitGroups(12345), (List<std::string>{"1", "2", "345"}));
  EXPECT_EQ(DigitGroups(1500), (List<std::string>{"1", "500"}));
  // Too short for a group of three, so both digits stand alone, while 200 is exactly one group.
  EXPECT_EQ(DigitGroups(50), (List<std::string>{"5", "0"}));
  EXPECT_EQ(DigitGroups(200), (List<std::string>{"200"}));
}

class PrizeSpinnerReel : public EngineTest {};

TEST_F(PrizeSpinnerReel, SlotsLinesAndTheWonAmount) {
  const Node node = Scenes::World().AddChild("Reel");
  BuildPrizeSpinner(node);
  auto& spinner = *node.Get<PrizeSpinner>();
  List<int64_t> prizes{50, 200};
  int done = 0;
  spinner.Play(prizes, 1500, 0, false, {}, {}, {kNoOwner, [&] { ++done; }});
  EXPECT_EQ(prizes, (List<int64_t>{50, 200, 1500})) << "the won amount joins the list";
  // The longest amount, 1500, splits into "1" and "500", which gives one slot of each kind.
  EXPECT_EQ(spinner.slotsBGContainer.ChildCount(), 2) << "one single slot and one triple";
  EXPECT_EQ(spinner.SlotsWidth(4), spinner.slotWidth * 4 + 10);
  EXPECT_FALSE(spinner.betAmountObject.ActiveSelf()) << "no bet";
  EXPECT_EQ(spinner.elements.Count(), 3 * 3 + 2);
  EXPECT_EQ(spinner.target.Name(), "1500");
  EXPECT_EQ(spinner.prizeText->GetText(), "1,500");
  const Node fifty = spinner.linesContainer.Find("50");
  ASSERT_TRUE(fifty);
  EXPECT_TRUE(fifty.Find("Cell0/Star").ActiveSelf()) << "two stars before 5 and 0";
  EXPECT_TRUE(fifty.Find("Cell1/Star").ActiveSelf());
  EXPECT_FALSE(fifty.Find("Cell2/Star").ActiveSelf());
  spinner.IsDone();
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace tresk::events
