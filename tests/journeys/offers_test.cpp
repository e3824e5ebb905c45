#include "journeys/purchase_journeys.h"
#include "platform/base/format.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

/// Inside the autumn offer's window, a year after the first one.
constexpr char kAutumn[] = "clock 2027-10-13T10:00:00.0000000Z";
/// The plain offers' month, after the autumn offer has ended.
constexpr char kNovember[] = "clock 2027-11-03T10:00:00.0000000Z";
/// The popcorn night runs from December over the new year.
constexpr char kDecember[] = "clock 2026-12-29T18:00:00.0000000Z";
/// Three weeks on, the same night, past the new year.
constexpr char kJanuary[] = "clock 2027-01-20T18:00:00.0000000Z";

/// Journeys keep the offers' popups closed; these are about them. Reaches home on that date.
void StartAtHomeWithOfferPopups(Player& player, const char* clock) {
  player.Start();
  player.Do("offer-popups on");
  player.Do(clock);
  player.StartAtHome();
}

/// Leaves home for the table chooser and comes back.
void ComeHomeAgain(Player& player) {
  player.Tap("Play");
  player.WaitFor("ChooseTablePanel");
  player.Back();
  player.Step(2);
}

/// Reaches home on that date, and the offer's popup there, which opens once its offers are ready:
/// after home's arrival, the next coming home brings it.
void StartAtHomeWithItsOfferPopup(Player& player, const char* clock, const std::string& popup) {
  StartAtHomeWithOfferPopups(player, clock);
  player.Step(3);
  if (!player.Sees(popup)) ComeHomeAgain(player);
  player.WaitFor(popup);
}

TEST(Offers, TheAutumnOfferOpensItsThemedPopupAndTheNovemberOffersThePlainOneInTheirMonth) {
  Player anna;
  StartAtHomeWithOfferPopups(anna, kAutumn);
  anna.WaitFor("ThemedOfferPopup");
  EXPECT_TRUE(anna.Sees("ThemedOfferPopup/autumn_coins"));
  EXPECT_TRUE(anna.Sees("ThemedOfferPopup/autumn_tokens"));
  EXPECT_EQ(anna.Text("ThemedOfferPopup/Title"), "Autumn harvest");
  anna.Shot("/tmp/offers_themed.png");
  // A payment declined is told by the store, and logs no error; the offer stays.
  anna.Tap("ThemedOfferPopup/autumn_coins/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Decline");
  EXPECT_EQ(anna.ToastsWithin(4), "PURCHASE FAILED;");
  EXPECT_TRUE(anna.Sees("ThemedOfferPopup/autumn_coins/Buy"));
  anna.Tap("ThemedOfferPopup/Close");
  anna.WaitUntilGone("ThemedOfferPopup");
  // The home button counts down to the end of this year's window; the popcorn night is not on.
  EXPECT_EQ(anna.Text("SpecialOffer/Countdown/Time"), "18 d 13 h");
  EXPECT_FALSE(anna.Sees("PopcornButton"));
  anna.Kill();

  // A later run, in the plain offers' month: their popup opens once it is ready.
  StartAtHomeWithItsOfferPopup(anna, kNovember, "Store Offers Popup");
  EXPECT_TRUE(anna.Sees("Store Offers Popup/november_pack"));
  EXPECT_TRUE(anna.Sees("Store Offers Popup/november_tokens"));
  anna.Shot("/tmp/offers_store_offers.png");
  anna.Tap("Store Offers Popup/Close");
  anna.WaitUntilGone("Store Offers Popup");
  // Shown once a run.
  ComeHomeAgain(anna);
  EXPECT_FALSE(anna.Sees("Store Offers Popup"));
}

TEST(Offers, ThePopcornNightIsOnSaleInDecemberAndSoldOnceForTheWholeWinter) {
  Player anna;
  StartAtHomeWithOfferPopups(anna, kDecember);
  anna.WaitFor("DovOzozOfferProxy");
  EXPECT_TRUE(anna.Sees("DovOzozOfferProxy/popcorn_small"));
  EXPECT_TRUE(anna.Sees("DovOzozOfferProxy/popcorn_big"));
  // One button at home stands for the group, counting down to the end of the winter.
  EXPECT_EQ(anna.Text("SpecialOffer/Countdown/Time"), "61 d 05 h");
  // On sale until the midnight that begins March: February's last day is the last one it is.
  EXPECT_EQ(anna.Text("DovOzozOfferProxy/Validity"), "Valid until 28/02");
  EXPECT_FALSE(anna.Sees("PopcornButton"));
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

  // Bought once, it is gone for the rest of the winter, over the new year; the other stays.
  StartAtHomeWithOfferPopups(anna, kJanuary);
  anna.WaitFor("DovOzozOfferProxy");
  EXPECT_TRUE(anna.Sees("DovOzozOfferProxy/popcorn_big"));
  EXPECT_FALSE(anna.Sees("DovOzozOfferProxy/popcorn_small"));
}

// The popcorn night opens by itself once, not at each return home from the chooser or a match, and
// again only once its hour has passed, as when the clock is moved on.
TEST(Offers, ThePopcornPopupOpensByItselfOnceARunAndAgainOnlyAfterItsHour) {
  Player anna({.quickBots = true});
  StartAtHomeWithOfferPopups(anna, kDecember);
  anna.WaitFor("DovOzozOfferProxy");
  anna.Back();
  anna.WaitUntilGone("DovOzozOfferProxy");
  ComeHomeAgain(anna);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("DovOzozOfferProxy")) << "back from the chooser";
  anna.PlayMatch("Table_0");
  if (!anna.Sees("New Home")) anna.Back();
  anna.WaitFor("New Home");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("DovOzozOfferProxy")) << "back from a match";
  anna.Do("clock 2026-12-29T19:30:00.0000000Z");
  ComeHomeAgain(anna);
  anna.WaitFor("DovOzozOfferProxy");
}

// Started again within the hour, or restarted in place, home opens no popcorn night by itself,
// neither on arrival nor back from another page; its hour is kept across runs.
TEST(Offers, ThePopcornPopupWaitsItsHourAcrossARestart) {
  Player anna({.language = "it", .quickBots = true});
  StartAtHomeWithOfferPopups(anna, kDecember);
  anna.WaitFor("DovOzozOfferProxy");
  anna.Back();
  anna.WaitUntilGone("DovOzozOfferProxy");
  int showings = 0;
  // Counts a popcorn night that home opened by itself, and closes it and the device's question.
  const auto countShowing = [&] {
    for (int i = 0; i < 6; ++i) {
      anna.Step(5);
      if (anna.Sees("SystemDialog/Decline")) anna.Tap("SystemDialog/Decline");
      if (!anna.Sees("DovOzozOfferProxy")) continue;
      ++showings;
      anna.Shot("/tmp/tresk/build/popcorn_after_restart.png");
      anna.Back();
      anna.WaitUntilGone("DovOzozOfferProxy");
    }
  };
  for (const char* clock :
       {"clock 2026-12-29T18:10:00.0000000Z", "clock 2026-12-29T18:20:00.0000000Z"}) {
    anna.Kill();
    StartAtHomeWithOfferPopups(anna, clock);
    countShowing();
    ComeHomeAgain(anna);
    countShowing();
  }
  // Nor after the game restarts in place, as when it comes back from a long suspension.
  anna.Do("reset");
  anna.WaitFor("New Home");
  countShowing();
  ComeHomeAgain(anna);
  countShowing();
  EXPECT_EQ(showings, 0);
}

// While an offer's purchase is on its way, its completion held, its wait shows on the Buy that was
// tapped, in place of the price, and no spinner stands over the popup's pictures: the popcorn
// night, the themed offer and the plain offers alike. No tap and no back key is taken meanwhile,
// and the purchase is told once it has come.
TEST(Offers, AnOffersPurchaseOnItsWayShowsItsWaitOnTheBuyTapped) {
  const struct {
    const char* clock;
    const char* popup;
    const char* buy;
    const char* other;
  } popups[] = {
      {kDecember, "DovOzozOfferProxy", "popcorn_big/Buy", "popcorn_small/Buy"},
      {kAutumn, "ThemedOfferPopup", "autumn_tokens/Buy", "autumn_coins/Buy"},
      {kNovember, "Store Offers Popup", "november_tokens/Buy", "november_pack/Buy"},
  };
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    for (const char* language : {"en", "it"}) {
      for (const auto& each : popups) {
        const std::string at = Format("{0} at {1} {2}", each.popup, size, language);
        SCOPED_TRACE(at);
        Player anna({.language = language, .size = size});
        StartAtHomeWithItsOfferPopup(anna, each.clock, each.popup);
        const std::string buy = std::string(each.popup) + "/" + each.buy;
        anna.Tap(buy);
        anna.WaitFor("SystemDialog");
        anna.Do("late Purchasing_CompletePurchase");
        anna.Tap("Accept");
        EXPECT_EQ(anna.AmissWithItsWaitOn(buy, {std::string(each.popup) + "/" + each.other}), "");
        // The popup's first spinner is the Buy's, where the purchase stood at the screen's centre.
        EXPECT_TRUE(Within(anna.Where(std::string(each.popup) + "/Spinner"), anna.Where(buy)));
        anna.Shot(Format("/tmp/tresk/build/offer_wait_{0}_{1}_{2}.png",
                         std::string(each.popup).substr(0, 5), size, language));
        EXPECT_EQ(anna.TakenDuringItsWaitOn(buy), "");
        anna.Do("heal");
        EXPECT_EQ(anna.ToastsWithin(10),
                  Format("{0};", language == std::string("it") ? "ACQUISTO COMPLETATO"
                                                               : "PURCHASE COMPLETE"));
        EXPECT_FALSE(anna.Sees(buy + "/Wait"));
      }
    }
  }
}

// A popcorn purchase whose completion is answered only after a while, or reaches the server only
// once the game has stopped waiting for it and asks again, is told bought on the popup, which
// stays open with the entry bought, paid once and confirmed with the store.
TEST(Offers, APopcornPurchaseWhoseCompletionIsHeldIsToldBoughtOnThePopup) {
  for (const std::string fault : {"late", "stall"}) {
    SCOPED_TRACE(fault);
    Player anna;
    for (const char* failure : {"RpcAsync(Purchasing_CompletePurchase)", "Request timeout"}) {
      anna.Expect(failure);
    }
    StartAtHomeWithItsOfferPopup(anna, kDecember, "DovOzozOfferProxy");
    const int64_t before = anna.Balance();
    anna.Tap("popcorn_big/Buy");
    anna.WaitFor("SystemDialog");
    anna.Do(fault + " Purchasing_CompletePurchase 1");
    anna.Tap("Accept");
    // Held past the 15 s that a request is waited for, the wait stays on the Buy.
    EXPECT_EQ(anna.ToastsWithin(16), "");
    EXPECT_TRUE(anna.Sees("popcorn_big/Buy/Wait"));
    anna.Do("heal");
    EXPECT_EQ(anna.ToastsWithin(10), "PURCHASE COMPLETE;");
    EXPECT_TRUE(anna.Sees("DovOzozOfferProxy"));
    EXPECT_TRUE(anna.Sees("popcorn_big/Bought"));
    EXPECT_EQ(purchase_journeys::UnconfirmedReceipt(anna, "popcorn_big"), "");
    anna.Back();
    anna.Step(3);
    EXPECT_EQ(anna.Balance(), before + 50000);
  }
}

// The older offers popup, opened by its name, rebuilds its entries as the offers load again, and
// the goods' push of a purchase on its way makes them load: the purchase keeps its wait on the
// entry that was tapped all the same, and the popup shows the offers as they are once it is told.
TEST(Offers, TheOlderOffersPopupKeepsItsPurchasesWaitOnTheEntryTappedAsTheOffersLoad) {
  Player anna;
  StartAtHomeWithOfferPopups(anna, kNovember);
  anna.Step(3);
  if (anna.Sees("Store Offers Popup")) {
    anna.Back();
    anna.WaitUntilGone("Store Offers Popup");
  }
  anna.Do("open OffersPopup");
  anna.WaitFor("OffersPopup/november_tokens/Buy");
  const std::string buy = "OffersPopup/november_tokens/Buy";
  anna.Tap(buy);
  anna.WaitFor("SystemDialog");
  anna.Do("late Purchasing_CompletePurchase");
  anna.Tap("Accept");
  EXPECT_EQ(anna.AmissWithItsWaitOn(buy, {"OffersPopup/november_pack/Buy"}), "");
  anna.Shot("/tmp/tresk/build/older_offers_wait.png");
  anna.Do("heal");
  EXPECT_EQ(anna.ToastsWithin(10), "PURCHASE COMPLETE;");
  EXPECT_FALSE(anna.Sees(buy + "/Wait"));
  // The offers as they are now: the pack alone, bought by the popup's Buy, which names its price.
  EXPECT_TRUE(anna.Sees("OffersPopup/november_pack"));
  EXPECT_FALSE(anna.Sees("OffersPopup/november_tokens"));
  EXPECT_FALSE(anna.Sees("OffersPopup/november_pack/Buy")) << "a Buy that buys nothing";
  EXPECT_EQ(anna.Text("OffersPopup/Buy"), "3.99 €");
  anna.Shot("/tmp/tresk/build/older_offers_after.png");
}

// The plain offers' popup opened again once one of its two offers is bought holds the other alone,
// bought by the popup's own Buy: once it is, its card shows it bought, and the popup offers no Buy
// that the server could only refuse.
TEST(Offers, ALoneOfferBoughtByThePopupsBuyShowsItBoughtAndOffersNoBuyAgain) {
  Player anna;
  StartAtHomeWithItsOfferPopup(anna, kNovember, "Store Offers Popup");
  const auto buy = [&](const std::string& button) {
    anna.Tap(button);
    anna.WaitFor("SystemDialog");
    anna.Tap("Accept");
    EXPECT_EQ(anna.ToastsWithin(10), "PURCHASE COMPLETE;") << button;
  };
  buy("Store Offers Popup/november_tokens/Buy");
  anna.Tap("Store Offers Popup/Close");
  anna.WaitUntilGone("Store Offers Popup");
  anna.Tap("SpecialOffer");
  anna.WaitFor("Store Offers Popup/Buy");
  anna.Step(1);
  ASSERT_FALSE(anna.Sees("Store Offers Popup/november_tokens")) << "bought";
  EXPECT_FALSE(anna.Sees("Store Offers Popup/november_pack/Buy"));
  buy("Store Offers Popup/Buy");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/offers_lone_bought.png");
  EXPECT_TRUE(anna.Sees("Store Offers Popup/november_pack/Bought"));
  EXPECT_FALSE(anna.Sees("Store Offers Popup/Buy")) << "it would buy nothing more";
}

// A purchase tapped while its popup still comes in, and failed at once: the popup waits for its
// entrance to end before it closes, where the navigator would refuse it.
TEST(Offers, APopcornPurchaseThatFailsWhileItsPopupComesInClosesItOnceIn) {
  Player anna;
  for (const char* failure : {"while calling Api", "ConnectionError:"}) anna.Expect(failure);
  anna.Start();
  anna.Do(kDecember);
  anna.StartAtHome();
  anna.Do("offline");
  anna.Tap("SpecialOffer");
  for (int frames = 0; frames < 300 && !anna.Do("check popcorn_small/Buy")["shown"].AsBool();
       ++frames) {
    anna.Do("frame");
  }
  anna.Do("tap-now popcorn_small/Buy");
  anna.WaitUntilGone("DovOzozOfferProxy");
  anna.Do("online");
  anna.Step(2);
  EXPECT_EQ(anna.Do("screen")["panels"].ToString(), R"(["New Home"])");
}

}  // namespace
}  // namespace tresk
