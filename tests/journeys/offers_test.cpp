#include "support/journey/player.h"

namespace tresk {
namespace {

/// Inside the autumn offer's window, which its popcorn group shares.
constexpr char kAutumn[] = "clock 2026-10-10T10:00:00.0000000Z";
/// The plain offers' month, after the autumn offer has ended.
constexpr char kNovember[] = "clock 2026-11-05T10:00:00.0000000Z";

/// Leaves home for the table chooser and comes back.
void ComeHomeAgain(Player& player) {
  player.Tap("Play");
  player.WaitFor("ChooseTablePanel");
  player.Back();
  player.Step(2);
}

TEST(Offers, TheThemedOfferOpensFirstThenThePopcornGroupAndAPlainOfferInItsOwnRun) {
  Player anna;
  anna.Start();
  anna.Do(kAutumn);
  anna.StartAtHome();
  anna.WaitFor("ThemedOfferPopup");
  EXPECT_TRUE(anna.Sees("ThemedOfferPopup/autumn_coins"));
  EXPECT_TRUE(anna.Sees("ThemedOfferPopup/autumn_tokens"));
  EXPECT_EQ(anna.Text("ThemedOfferPopup/Title"), "Autumn harvest");
  anna.Shot("/tmp/offers_themed.png");
  anna.Tap("ThemedOfferPopup/Close");
  anna.WaitUntilGone("ThemedOfferPopup");
  // Both home buttons count down to the end of their offers' window.
  EXPECT_EQ(anna.Text("SpecialOffer/Countdown/Time"), "21 d 13 h");
  EXPECT_EQ(anna.Text("PopcornButton/Countdown/Time"), "21 d 13 h");

  // Within the hour the themed offer waits, and the popcorn group has its turn.
  anna.Do("clock 2026-10-10T10:20:00.0000000Z");
  ComeHomeAgain(anna);
  anna.WaitFor("DovOzozOfferProxy");
  EXPECT_TRUE(anna.Sees("DovOzozOfferProxy/popcorn_small"));
  EXPECT_TRUE(anna.Sees("DovOzozOfferProxy/popcorn_big"));
  anna.Shot("/tmp/offers_popcorn.png");
  anna.Tap("popcorn_small/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  anna.WaitFor("Toast");
  EXPECT_EQ(anna.Text("Toast/Plate/Message"), "PURCHASE COMPLETE");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("popcorn_small/Bought"));
  EXPECT_FALSE(anna.Sees("popcorn_small/Buy"));
  anna.Shot("/tmp/offers_popcorn_bought.png");
  anna.Kill();

  // A later run, in the plain offers' month: their popup opens once it is ready.
  anna.Start();
  anna.Do(kNovember);
  anna.StartAtHome();
  anna.Step(3);
  if (!anna.Sees("Store Offers Popup")) ComeHomeAgain(anna);
  anna.WaitFor("Store Offers Popup");
  EXPECT_TRUE(anna.Sees("Store Offers Popup/november_pack"));
  EXPECT_TRUE(anna.Sees("Store Offers Popup/november_tokens"));
  anna.Shot("/tmp/offers_store_offers.png");
  anna.Tap("Store Offers Popup/Close");
  anna.WaitUntilGone("Store Offers Popup");
  // Shown once a run.
  ComeHomeAgain(anna);
  EXPECT_FALSE(anna.Sees("Store Offers Popup"));
}

}  // namespace
}  // namespace tresk
