/*
 * Builds a prize box in the engine's world, fills it from a list of currencies and opens it under
 * simulated time. SetPrizes has to follow each change of `currencies`, since it hands them to the
 * panels; Open then switches the pictures at once and shows the prizes later.
 */
#include "events/prizes/prize_box.h"
#include "platform/engine/scene/scenes.h"
#include "store/currency/currency_panel.h"
#include "store/currency_gain/gain_widgets.h"
#include "support/engine/engine_test.h"

namespace tresk::events {
namespace {

class PrizeBox : public EngineTest {};

TEST_F(PrizeBox, OpensOnThePicturesOfItsCurrenciesAndShowsItsTwoPrizesASecondLater) {
  const Node node = Scenes::World().AddChild("Box");
  BuildPrizeBox(node);
  auto& box = *node.Get<BoxController>();
  box.currencies = {{data::CurrencyType::Tokens, 5}, {data::CurrencyType::XP, 20}};
  box.SetPrizes();
  EXPECT_EQ(box.boxPrize1->Currency()->value, 5);
  EXPECT_EQ(box.boxSource2->currency, data::CurrencyType::XP);
  EXPECT_TRUE(box.boxPrize2->GetNode().ActiveSelf());

  box.Ready();
  const auto opened = box.Open();
  EXPECT_FALSE(box.boxCoins.ActiveSelf());
  EXPECT_TRUE(box.boxTokens.ActiveSelf());
  EXPECT_TRUE(box.boxXP.ActiveSelf());
  StepSeconds(0.5);
  EXPECT_FALSE(box.boxPrizeContainer.ActiveSelf());
  // Half a second was too early; at 2.5 seconds in all the promise has settled and the prizes are
  // out.
  StepSeconds(2);
  EXPECT_EQ(opened.State(), PromiseState::Fulfilled);
  EXPECT_TRUE(box.boxPrizeContainer.ActiveSelf());
  EXPECT_TRUE(box.animator->GetBool("Opened"));

  box.currencies = {};
  box.SetPrizes();
  EXPECT_FALSE(box.boxPrize1->GetNode().ActiveSelf()) << "none to show";
}

}  // namespace
}  // namespace tresk::events
