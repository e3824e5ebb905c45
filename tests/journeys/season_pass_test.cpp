#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "journeys/kills.h"
#include "journeys/purchase_journeys.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// A newcomer on the season of today, at a Table_1 that is over in one hand, where every match
/// earns a whole tier.
class SeasonPass : public testing::Test {
 public:
  SeasonPass() {
    server.Kill();
    BotsAlwaysCome(server);
    server.WriteTable("Table_1", {R"({"points": 1, "material": "Table_1",
        "bet": {"type": "Coins", "value": 100}})"});
    server.WriteConfig("season_pass_rules.json", R"({"type": "seasonPassRules",
        "serverOnly": true, "content": {"pointsForWin": 100, "pointsForDraw": 100,
        "pointsForLoss": 100, "firstUnlockedTiers": 10, "tiersPerUnlock": 5,
        "unlockEvery": "4d"}})");
    server.Start();
    anna.StartAtHome();
  }

  /// The first free prize of every season a chest, as the tour's first step redeems it.
  void FirstPrizeAChest() {
    for (const char* season : {"default", "season_a", "season_b"}) {
      const std::string name = Format("season_pass_chests_{0}.json", season);
      const std::string shipped =
          ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/progression/" + name));
      const std::string plain = Format(R"("_id": "{0}_free_1",
        "preview": "coins",
        "isChest": false,
        "chestPrefabName": "",)",
                                       season);
      const std::string chest = Format(R"("_id": "{0}_free_1",
        "preview": "chest",
        "isChest": true,
        "chestPrefabName": "chest_free",)",
                                       season);
      ASSERT_NE(shipped.find(plain), std::string::npos) << name;
      server.WriteConfig(name, Replace(shipped, plain, chest));
    }
  }

  /// Starts the server and the game again with anna as a developer, or as none with `developer`
  /// false, and the season's popups off.
  void RestartWithAnnaADeveloper(bool developer = true) {
    const std::string id = UserId(anna);
    anna.Quit();
    server.Kill();
    server.WriteDevelopers(developer ? List<std::string>{id} : List<std::string>{});
    server.Start();
    anna.StartAtHome();
    anna.Do("season-popups off");
  }

  /// From the season pass's panel, through the store's stand-in, to the celebration.
  void BuyPass() {
    anna.Tap("Pass/BuyPass");
    anna.WaitFor("SeasonPassBuyPopup");
    anna.Step(1);
    anna.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
    anna.Tap("Accept");  // the store's own sheet
    anna.WaitUntilGone("SeasonPassBuyPopup");
    anna.WaitFor("PassBought");
    anna.Step(2);
  }

  /// The emoji deck after asking the server to put the emoji in its first slot, which it does
  /// only with an emoji that the player owns.
  Json DeckAfterPutting(int emoji) {
    const Json answer =
        anna.Do(Format(R"(call Emoji_SetDeck {{"slotId": 0, "emojiId": {0}}})", emoji));
    return Json::Parse(answer["answer"].AsString())["deck"];
  }

  void PlayMatches(int count) {
    for (int i = 0; i < count; ++i) anna.PlayMatch("Table_1");
  }

  /// Started again at home, with the season's popups held.
  void Restart() {
    anna.Kill();
    anna.StartAtHome();
    anna.Do("season-popups off");
  }

  /// Server and game started again with the season's tours on: the journeys' first run, which
  /// is off, takes them with it.
  void RestartWithToursOn() {
    anna.Kill();
    server.WriteConfig("first_run_off.json", R"({"type": "ftueConfig", "tags": ["startup"],
        "content": {"enabled": false, "joinVersion": "1.0.0", "ftueMode": "ftue_2020",
        "seasonPassFTUE": true, "seasonPassFTUENewVersion": "1.0.0"}})");
    server.Start();
    anna.StartAtHome();
    anna.Do("season-popups off");
  }

  /// From home, a match at Table_1 that a developer ends at once with a win.
  void WinAtOnceAtTable1() {
    Home();
    anna.Do("choose Table_1");
    anna.WaitFor("DeveloperInstantEndMatchMenu");
    anna.Tap("Win");
    anna.WaitUntilGone("JoinRoomSpinner");
    anna.Step(2);
  }

  /// The server started again with the pass open from the first match, its tours on, and the
  /// first run off on the road of `mode`; anna's game is left closed.
  void ServeThePassFromTheFirstMatchWithToursOn(const std::string& mode) {
    anna.Kill();
    server.UnlockAt("matchNum_seasonpass", 0);
    server.WriteConfig("first_run_off.json", Format(R"({{"type": "ftueConfig", "tags": ["startup"],
        "content": {{"enabled": false, "joinVersion": "1.0.0", "ftueMode": "{0}",
        "seasonPassFTUE": true, "seasonPassFTUENewVersion": "1.0.0"}}}})",
                                                    mode));
    server.Start();
  }

  /// Starts again with the tours on and opens the pass's panel on its tour's `step`, left to
  /// settle; answers the balance from before.
  int64_t RestartAndOpenTheTourAt(const std::string& step) {
    RestartWithToursOn();
    const int64_t coins = anna.Balance();
    anna.Do("open SeasonPassPanel");
    anna.WaitFor("SeasonPassFTUE/" + step + "/Text");
    anna.Step(3);
    return coins;
  }

  /// The pass's panel, with the pass's own popups over home kept away.
  void OpenThePass() {
    anna.Do("season-popups off");
    anna.Do("open SeasonPassPanel");
    anna.WaitFor("SeasonPassPanel");
    anna.Step(3);
  }
  /// Starts the server and the game again with the pass on sale from the first match, and opens
  /// the pass.
  void OpenThePassOnOfferFromTheStart() {
    anna.Kill();
    server.Kill();
    server.UnlockAt("matchNum_seasonpass", 0);
    server.Start();
    anna.StartAtHome();
    OpenThePass();
  }
  /// The pass's offer opened from its panel, with the pass's own popups over home kept away.
  static void OpenTheOffer(Player& player) {
    player.Do("season-popups off");
    player.Do("open SeasonPassPanel");
    player.WaitFor("SeasonPassPanel");
    player.Step(3);
    player.Tap("Pass/BuyPass");
    player.WaitFor("SeasonPassBuyPopup/WithoutPass/Buy");
    player.Step(1);
  }
  /// The offer opened on Anna's game and on `other`, the same account's other game on her device,
  /// and the store's sheet standing on Anna's.
  void OfferedOnBothGamesWithAnnasSheetStanding(Player& other) {
    other.TakeTheDeviceOf(anna);
    other.StartAtHome();
    for (Player* player : {&anna, &other}) OpenTheOffer(*player);
    anna.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
    anna.WaitFor("SystemDialog");
  }
  /// How many times the store was paid for the pass, by the server's receipts.
  int64_t PassReceipts() {
    return kills::Count(server.DatabaseFile(),
                        "SELECT COUNT(*) FROM purchasing_receipts JOIN purchasing_transactions ON "
                        "id = transaction_id WHERE purchasable = 'seasonPassBundle'",
                        {});
  }
  /// The pass bought and celebrated on the same account's other game, which is then killed.
  void BuyThePassOnAnnasOtherGame() {
    Player other({.server = server.Address(), .seed = 2, .with = &anna});
    other.TakeTheDeviceOf(anna);
    other.StartAtHome();
    OpenTheOffer(other);
    other.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
    other.WaitFor("SystemDialog");
    other.Tap("Accept");
    other.WaitFor("PassBought");
    other.Kill();
  }
  /// Plays two season matches, opens the pass and scrolls to its first tier: the coins then.
  int64_t OpenThePassAtItsFirstTierAfterTwoMatches() {
    PlayMatches(2);
    OpenThePass();
    anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
    anna.Step(2);
    return anna.Balance();
  }

  /// The pass's panel after its tour: no tour again, the first prize redeemed and paid once.
  void ExpectTheTourDoneAndTheFirstPrizePaid(int64_t coins) {
    anna.Do("open SeasonPassPanel");
    anna.WaitFor("SeasonPassPanel");
    anna.Step(3);
    EXPECT_FALSE(anna.Sees("SeasonPassFTUE")) << "a finished tour does not open again";
    anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
    anna.Step(2);
    EXPECT_TRUE(anna.Sees("Tier_1/First/Row/Standard/Redeemed"));
    EXPECT_EQ(anna.Balance(), coins + 200);
  }

  /// Scrolls the tier list, a little at a time, until the tier stands in its middle.
  /// From the tier in progress back to the first, whose 200 coins are redeemed there.
  void RedeemTheFirstTier() {
    anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
    anna.Step(2);
    const int64_t coins = anna.Balance();
    anna.Tap("Tier_1/First/Row/Standard");
    EXPECT_TRUE(anna.WaitForBalance(coins + 200));
    anna.Step(3);
    EXPECT_TRUE(anna.Sees("Tier_1/First/Row/Standard/Redeemed"));
  }
  void Bring(const std::string& tier) {
    const auto middle = [](const Json& rect) {
      return rect[1].AsDouble() + rect[3].AsDouble() / 2;
    };
    const std::string list = "SeasonPassPanel/Screen/Body/Tiers";
    for (int tries = 0; tries < 20; ++tries) {
      const double away = middle(anna.Where(tier)) - middle(anna.Where(list));
      if (std::abs(away) < 60) break;
      anna.Drag(list, 0, static_cast<int>(std::clamp(away / 3, -100.0, 100.0)));
      anna.Step(1.5);
    }
  }

  /// The start of the season after today's, in the shipped schedule of 28 days.
  DateTime NextSeasonStart() {
    const DateTime first = DateTime::Parse("2024-01-01T00:00:00Z").ToUniversalTime();
    const DateTime now = anna.Now();
    const int64_t period = TimeSpan::FromDays(28).Ticks();
    return first + TimeSpan::FromTicks(((now - first).Ticks() / period + 1) * period);
  }

  void Home() {
    while (!anna.Sees("New Home/Screen")) {
      anna.Back();
      anna.Step(1);
    }
    anna.WaitFor("New Home");
    anna.Step(2);
  }

  ServerProcess server;
  Player anna{{.server = server.Address(), .seasonPopups = true, .quickBots = true}};
};

// The game starts again in place while the season's reading is under way: that reading, whose
// pictures came from bundles the new start put away, is not the one the new start shows.
TEST_F(SeasonPass, AReadingUnderWayAsTheGameStartsAgainInPlaceIsNotShownAfter) {
  anna.Do("late SeasonPass_GetData");
  anna.Do("open SeasonPassPanel");
  anna.Step(1);
  anna.Do("reset");
  anna.Step(1);
  anna.Do("heal");
  anna.WaitFor("New Home");
  anna.Step(3);
  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassPanel");
  anna.Step(3);
}

TEST_F(SeasonPass, AfterFiveMatchesTheSeasonOpensAndItsFirstPrizeIsPaidOnce) {
  PlayMatches(5);
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  anna.WaitFor("SeasonPassEventStarted");
  anna.Step(1);
  anna.Shot("/tmp/season_started.png");
  anna.Tap("SeasonPassEventStarted/Open");
  anna.WaitFor("SeasonPassPanel");
  anna.Step(3);
  anna.Shot("/tmp/season_panel.png");
  anna.Tap("Pass/BuyPass");
  anna.WaitFor("SeasonPassBuyPopup");
  anna.Step(2);
  anna.Shot("/tmp/season_buy_popup.png");
  EXPECT_NE(anna.Text("SeasonPassBuyPopup/WithoutPass/Price"), "") << "the golden pass's price";
  anna.Back();
  anna.WaitUntilGone("SeasonPassBuyPopup");
  RedeemTheFirstTier();
  anna.Shot("/tmp/season_redeemed.png");

  anna.Kill();
  anna.StartAtHome();
  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassPanel");
  // The panel's first frame makes the tiers down to a screen past those it opens on; the other
  // tiers of the season's 30 come a few a frame after, so that frame stays short.
  EXPECT_FALSE(anna.Where("Tier_7").IsNull());
  EXPECT_TRUE(anna.Where("Tier_30").IsNull()) << "every tier made in the first frame";
  anna.Step(3);
  EXPECT_FALSE(anna.Where("Tier_30/Last").IsNull());
  anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("Tier_1/First/Row/Standard/Redeemed"));
  EXPECT_FALSE(anna.Sees("SeasonPassEventStarted"));
}

TEST_F(SeasonPass, ASeasonStartsWithItsPopupThenItsTourWhoseFirstChestIsPaidOnce) {
  PlayMatches(5);
  anna.Kill();
  FirstPrizeAChest();
  server.WriteConfig("first_run_off.json", R"({"type": "ftueConfig", "tags": ["startup"],
      "content": {"enabled": false, "joinVersion": "1.0.0", "ftueMode": "ftue_2020",
      "seasonPassFTUE": true, "seasonPassFTUENewVersion": "1.0.0"}})");
  server.Start();
  anna.StartAtHome();
  const int64_t coins = anna.Balance();
  anna.WaitFor("SeasonPassEventStarted");
  anna.Step(1);
  anna.Shot("/tmp/season_start_popup.png");
  anna.Tap("SeasonPassEventStarted/Open");
  anna.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text");
  anna.Step(3);
  anna.Shot("/tmp/season_start_tour.png");
  EXPECT_EQ(anna.Text("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text"),
            "Tap the first prize to redeem it!");
  anna.Tap("Tier_1/First/Row/Standard");
  anna.WaitFor("ChestRedeemPanel");
  anna.Step(1);
  anna.Shot("/tmp/season_start_chest.png");
  EXPECT_FALSE(anna.CanTap("Tier_1/First/Row/Standard")) << "the tour's lift is under the chest";
  anna.Tap("Stage");
  anna.Step(4);
  anna.Shot("/tmp/season_start_chest_open.png");
  // The redeem fills the panel again: the chest stays, showing what it held, until closed.
  ASSERT_TRUE(anna.Sees("ChestRedeemPanel"));
  CollectTheChest(anna);
  anna.WaitUntilGone("ChestRedeemPanel");
  // The redeem ended the first step: the tour comes back, and goes on through the rest.
  anna.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_SLIDER/Text");
  anna.Step(2);
  anna.Shot("/tmp/season_start_slider.png");
  for (int step = 0; step < 6 && anna.Sees("SeasonPassFTUE"); ++step) {
    anna.Tap("SeasonPassFTUE/Next");
    anna.Step(4);
  }
  anna.WaitUntilGone("SeasonPassFTUE");
  EXPECT_TRUE(anna.WaitForBalance(coins + 200)) << "the chest's coins";

  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("SeasonPassEventStarted")) << "once a season";
  ExpectTheTourDoneAndTheFirstPrizePaid(coins);
}

// On the road of 2023 a player whose first run is over needs no way out of the panel: the tour
// stores that step and goes on, never standing on a card with only its button.
TEST_F(SeasonPass, OnTheNewRoadTheTourPassesItsExitStepAndEnds) {
  ServeThePassFromTheFirstMatchWithToursOn("ftue_2023");
  anna.StartAtHome();
  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text");
  // No match played yet: the first step asks for no tap that could not redeem anything.
  EXPECT_EQ(anna.Text("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text"),
            "100 more points to the first prize: every match earns you some!");
  const char* const steps[] = {"REDEEM_TOKENS", "SLIDER", "LOCK", "EXIT_PANEL"};
  for (int tap = 0; tap < 6 && anna.Sees("SeasonPassFTUE"); ++tap) {
    anna.Tap("SeasonPassFTUE/Next");
    anna.Step(4);
    if (!anna.Sees("SeasonPassFTUE")) break;
    EXPECT_TRUE(std::any_of(std::begin(steps), std::end(steps),
                            [&](const char* step) {
                              return anna.Sees(
                                  Format("SeasonPassFTUE/SEASONPASS_STEP_{0}/Text", step));
                            }))
        << "a step with its words after tap " << tap;
    EXPECT_FALSE(anna.Sees("SeasonPassFTUE/SEASONPASS_STEP_EXIT_PANEL/Text"))
        << "no way out is needed";
  }
  anna.WaitUntilGone("SeasonPassFTUE");
  anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
  anna.Step(2);
  // What the tour lifted went back into its tier: both lanes of the first stand in the list.
  EXPECT_TRUE(anna.CanTap("Tier_1/First/Row/Standard"));
  EXPECT_TRUE(anna.CanTap("Tier_1/First/Row/Extra"));
}

// Before any match, the tour's first step speaks of the points still to earn: the first prize,
// which cannot be redeemed yet, stays under the shade with the rest, and a tap there leaves the
// tour standing, at every size and in both languages.
TEST_F(SeasonPass, TheFirstStepBeforeTheFirstPrizeLiftsNothing) {
  ServeThePassFromTheFirstMatchWithToursOn("ftue_2020");
  int round = 0;
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    for (const char* language : {"en", "it"}) {
      SCOPED_TRACE(Format("{0} {1}", size, language));
      Player player({.server = server.Address(), .seed = 10 + round++});
      player.SetWindow(size, language);
      player.StartAtHome();
      player.Do("season-popups off");
      player.Do("open SeasonPassPanel");
      player.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text");
      player.Step(3);
      player.Shot(Format("/tmp/tresk/build/season_tour_earn_{0}_{1}.png", size, language));
      EXPECT_FALSE(player.CanTap("Tier_1/First/Row/Standard")) << "a prize not to be had yet";
      const Json prize = player.Where("Tier_1/First/Row/Standard");
      player.Do(Format("tap-at {0} {1}",
                       static_cast<int>(prize[0].AsDouble() + prize[2].AsDouble() / 2),
                       static_cast<int>(prize[1].AsDouble() + prize[3].AsDouble() / 2)));
      player.Step(2);
      EXPECT_FALSE(player.Sees("SeasonPassChestPreviewBalloon"));
      EXPECT_TRUE(player.Sees("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text"));
      player.Tap("SeasonPassFTUE/Next");
      player.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_SLIDER/Text");
      player.Quit();
    }
  }
}

// Two matches in, with the season's first tiers all open, the tour scrolls nothing: it ends with
// the list where the player found it, the first tier whole at its top, at every size and in both
// languages.
TEST_F(SeasonPass, ATourThatScrollsNothingLeavesTheListAtItsFirstTier) {
  ServeThePassFromTheFirstMatchWithToursOn("ftue_2020");
  const std::string list = "SeasonPassPanel/Screen/Body/Tiers";
  int round = 0;
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    for (const char* language : {"en", "it"}) {
      SCOPED_TRACE(Format("{0} {1}", size, language));
      Player player({.server = server.Address(), .seed = 10 + round++, .quickBots = true});
      player.SetWindow(size, language);
      player.StartAtHome();
      player.Do("season-popups off");
      for (int match = 0; match < 2; ++match) player.PlayMatch("Table_1");
      player.Do("open SeasonPassPanel");
      player.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text");
      player.Step(3);
      const double top = player.Where("Tier_1")[1].AsDouble();
      EXPECT_LT(top - player.Where(list)[1].AsDouble(), 20) << "the tour opens on the top";
      for (int tap = 0; tap < 6 && player.Sees("SeasonPassFTUE"); ++tap) {
        player.Tap("SeasonPassFTUE/Next");
        player.Step(4);
      }
      player.WaitUntilGone("SeasonPassFTUE");
      player.Step(3);
      player.Shot(Format("/tmp/tresk/build/season_tour_done_{0}_{1}.png", size, language));
      EXPECT_NEAR(player.Where("Tier_1")[1].AsDouble(), top, 1) << "the first tier whole";
      player.Quit();
    }
  }
}

TEST_F(SeasonPass, ARedeemThatStallsLiftsItsCoverAndIsPaidOnceWhenTriedAgain) {
  const int64_t coins = OpenThePassAtItsFirstTierAfterTwoMatches();
  anna.Expect("timeout");
  anna.Do("stall SeasonPass_RedeemPrize");
  anna.Tap("Tier_1/First/Row/Standard");
  anna.Step(5);
  EXPECT_FALSE(anna.CanTap("Tier_1/First/Row/Standard")) << "under the cover";
  anna.Step(6);
  EXPECT_TRUE(anna.CanTap("Tier_1/First/Row/Standard")) << "the cover goes after 10 s";
  EXPECT_FALSE(anna.Sees("Tier_1/First/Row/Standard/Redeemed"));
  EXPECT_EQ(anna.Balance(), coins);

  anna.Do("heal");
  anna.Step(2);
  anna.Expect("paid no prizes");  // the held call was paid, and the new one is refused
  anna.Tap("Tier_1/First/Row/Standard");
  EXPECT_TRUE(anna.WaitForBalance(coins + 200));
  anna.Step(4);
  EXPECT_TRUE(anna.Sees("Tier_1/First/Row/Standard/Redeemed"));
  EXPECT_EQ(anna.Balance(), coins + 200) << "paid once";
  anna.Shot("/tmp/season_stalled_redeem.png");
}

// The answer of a tier's redeem is lost: the server paid it. The tier then shows its prize
// redeemed, as the server has it, and offers it no more.
TEST_F(SeasonPass, ARedeemWhoseAnswerIsLostShowsItsPrizeRedeemedAndPaidOnce) {
  const int64_t coins = OpenThePassAtItsFirstTierAfterTwoMatches();
  for (const char* text : {"timeout", "SeasonPass_RedeemPrize"}) anna.Expect(text);
  anna.Do("lose SeasonPass_RedeemPrize 1");
  anna.Tap("Tier_1/First/Row/Standard");
  EXPECT_TRUE(anna.SeesWithin("Tier_1/First/Row/Standard/Redeemed", 30)) << "offered again";
  EXPECT_FALSE(anna.SeesWithin("Toast", 2)) << anna.Text("Toast");
  EXPECT_EQ(anna.Balance(), coins + 200) << "paid once";
}

// A season chest whose redeem fails is told once, by the chest, which can be tapped again and then
// opens into the tier's prize, paid once.
TEST_F(SeasonPass, AChestWhoseRedeemFailsIsToldOnceAndOpensWhenTappedAgain) {
  PlayMatches(2);
  anna.Kill();
  FirstPrizeAChest();
  server.Start();
  anna.StartAtHome();
  OpenThePass();
  anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
  anna.Step(2);
  const int64_t coins = anna.Balance();
  anna.Tap("Tier_1/First/Row/Standard");
  anna.WaitFor("ChestRedeemPanel");
  anna.Step(1);
  for (const char* text : {"SeasonPass_RedeemPrize", "ConnectionError"}) anna.Expect(text);
  anna.Do("fail SeasonPass_RedeemPrize 1");
  anna.Tap("Stage");
  const auto toasts = [&] {
    int count = 0;
    const Json screen = anna.Screen();
    for (const Json& text : screen["texts"].Items()) {
      count += text["path"].AsString().ends_with("Toast/Plate/Message");
    }
    return count;
  };
  ASSERT_TRUE(anna.SeesWithin("Toast", 5));
  anna.Step(0.5);
  EXPECT_EQ(toasts(), 1);
  anna.WaitUntilGone("Toast");
  EXPECT_EQ(anna.Balance(), coins);

  anna.Tap("Stage");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("Toast"));
  CollectTheChest(anna);
  anna.WaitUntilGone("ChestRedeemPanel");
  EXPECT_TRUE(anna.WaitForBalance(coins + 200)) << "the chest's coins";
}

// The shipped seasons list their two tables, which take golden tickets unless the pass is held.
TEST_F(SeasonPass, TheBoughtGoldenPassIsCelebratedAndOpensTheGoldenLanesOfTheTiersReached) {
  PlayMatches(5);
  anna.Do("season-popups off");
  EXPECT_FALSE(anna.Sees("PlayerBar/GoldenName"));
  anna.Do("choose Table_SP_1");
  anna.WaitFor("NotEnoughTableTicketsPopup");
  anna.Step(1);
  anna.Shot("/tmp/season_no_tickets.png");
  // Named for the season, not for the room whose felt it shares and whose own table may be locked.
  EXPECT_EQ(anna.Text("Table_SP_1/Card/Name"), "Season pass");
  anna.Back();
  anna.WaitUntilGone("NotEnoughTableTicketsPopup");
  Home();

  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassPanel");
  anna.Step(3);
  anna.Tap("Pass/BuyPass");
  anna.WaitFor("SeasonPassBuyPopup/Validity");
  const std::string offered = anna.Text("SeasonPassBuyPopup/Validity");
  anna.Back();
  anna.WaitUntilGone("SeasonPassBuyPopup");
  BuyPass();
  anna.Shot("/tmp/season_pass_bought.png");
  anna.Tap("PassBought/Card/Continue");
  anna.WaitUntilGone("PassBought");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("Pass/BuyPass")) << "the pass is held";
  EXPECT_TRUE(anna.Sees("Pass/PassInfo"));
  // The pass holds to the midnight that ends the shipped 28-day season: the day and month shown,
  // as plain numbers, are those of the day before it, the last one it is held.
  const DateTime anchor = DateTime::Parse("2024-01-01T00:00:00Z").ToUniversalTime();
  const DateTime now = anna.Now();
  const int64_t period = TimeSpan::FromDays(28).Ticks();
  const DateTime end = anchor + TimeSpan::FromTicks(((now - anchor).Ticks() / period + 1) * period);
  const DateTime last = end.AddDays(-1);
  EXPECT_EQ(anna.Text("Pass/PassInfo/Expiration"),
            Format("Until {0}/{1}", last.Day(), last.Month()));
  EXPECT_EQ(offered, "Valid until " + end.AddDays(-1).ToString("dd/MM")) << "the offer said";
  anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("Tier_1/First/Row/Extra/Redeem")) << "a golden lane of a tier reached";
  anna.Shot("/tmp/season_pass_golden.png");

  Home();
  EXPECT_TRUE(anna.Sees("PlayerBar/GoldenName")) << "the holder's name is golden";
  anna.Do("choose Table_SP_1");
  anna.WaitFor("GameTablePanel");  // without a ticket
  EXPECT_FALSE(anna.Sees("NotEnoughTableTicketsPopup"));
}

// A season table stays open to the season's end: its popup does not tell the window of the
// weekend's special tables, even while they are open.
TEST_F(SeasonPass, TheTicketsPopupOfASeasonTableTellsNoWeekendWindow) {
  PlayMatches(5);
  const DateTime anchor = DateTime::Parse("2024-01-01T00:00:00Z").ToUniversalTime();
  const DateTime now = anna.Now();
  const int64_t week = TimeSpan::FromDays(7).Ticks();
  const DateTime saturday = anchor +
                            TimeSpan::FromTicks(((now - anchor).Ticks() / week + 1) * week) +
                            TimeSpan::FromDays(5);
  anna.Do("clock " + saturday.AddHours(12).ToString("O"));
  Restart();
  if (anna.SeesWithin("AYCWJoinPopUp", 2)) anna.Tap("AYCWJoinPopUp/Close");  // the weekend's climb
  anna.Do("choose Table_SP_1");
  anna.WaitFor("NotEnoughTableTicketsPopup");
  anna.Step(2);
  anna.Shot("/tmp/tresk/build/season_table_no_tickets.png");
  EXPECT_TRUE(anna.Sees("NotEnoughTableTicketsPopup/Packs/Small"));
  EXPECT_FALSE(anna.Sees("NotEnoughTableTicketsPopup/TablesOpen"));
}

// Both packs of tickets show their price in tokens before the tap that buys one; the tickets
// bought show at once on the chip of the season's table that asked for them.
TEST_F(SeasonPass, TheTicketPacksShowWhatTheyCostAndTheTapTakesThatMuch) {
  PlayMatches(5);
  anna.Do("season-popups off");
  anna.Do("choose Table_SP_1");
  anna.WaitFor("NotEnoughTableTicketsPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("GoldenPassTableTickets/Value"), "0");
  EXPECT_EQ(anna.Text("NotEnoughTableTicketsPopup/Packs/Small/Price/Value"), "20");
  EXPECT_EQ(anna.Text("NotEnoughTableTicketsPopup/Packs/Big/Price/Value"), "50");
  const int64_t tokens = anna.Balance("Tokens");
  anna.Do("late Purchasing_CompletePurchase");
  anna.Tap("NotEnoughTableTicketsPopup/Packs/Small");
  anna.Step(0.5);
  // The purchase's wait shows on the pack, with no spinner over the popup's words.
  EXPECT_TRUE(anna.Sees("NotEnoughTableTicketsPopup/Packs/Small/Wait/Spinner"));
  EXPECT_FALSE(anna.Sees("LoadingScreen"));
  anna.Shot("/tmp/tresk/build/season_tickets_pack_wait.png");
  anna.Do("heal");
  anna.WaitUntilGone("NotEnoughTableTicketsPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Balance("Tokens"), tokens - 20);
  EXPECT_EQ(anna.Text("GoldenPassTableTickets/Value"), "5");
  anna.Shot("/tmp/tresk/build/season_tickets_bought.png");
}

// A server that cannot check the store's receipt refuses the pass: the player is told so, over
// the offer, which can be tried again; the store, whose payment stays open, takes no second one.
TEST_F(SeasonPass, APassPurchaseThatTheServerRefusesIsToldAndTheOfferStaysUsable) {
  anna.Kill();
  server.Kill();
  server.UnlockAt("matchNum_seasonpass", 0);
  server.StartRefusingReceipts();
  anna.StartAtHome();
  OpenThePass();
  anna.Expect("A purchase of it is still open");
  for (int attempt = 0; attempt < 2; ++attempt) {
    anna.Tap("Pass/BuyPass");
    anna.WaitFor("SeasonPassBuyPopup");
    anna.Step(1);
    anna.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
    if (attempt == 0) {
      anna.Tap("Accept");  // the store's own sheet
    } else {
      anna.Step(1);
      EXPECT_FALSE(anna.Sees("SystemDialog")) << "the store asks for no second payment";
    }
    anna.WaitFor("Toast");
    EXPECT_EQ(anna.Text("Toast/Plate/Message"), "PURCHASE FAILED") << attempt;
    anna.Step(1);
    anna.Shot("/tmp/tresk/build/season_pass_refused.png");
    EXPECT_FALSE(anna.Sees("PassBought")) << attempt;
    anna.WaitUntilGone("Toast");
    EXPECT_TRUE(anna.CanTap("SeasonPassBuyPopup/WithoutPass/Buy")) << "the offer stays usable";
    anna.Back();
    anna.WaitUntilGone("SeasonPassBuyPopup");
  }
  EXPECT_TRUE(anna.Sees("Pass/BuyPass")) << "no pass was granted";
  // Paid once, and that payment stays open for the recovery.
  const Json ledger = Json::Parse(ReadFile(JoinPath(anna.ProfileFolder(), "store_ledger.json")));
  EXPECT_EQ(ledger["purchases"].Items().Count(), 1) << ledger.ToString();
}

TEST_F(SeasonPass, AMatchLeavesPrizesWaitingAtHomeAndTheFifthTiersEmojiShowsAndCloses) {
  PlayMatches(5);
  Restart();
  Home();
  anna.PlayMatch("Table_1");
  Home();
  anna.Step(5);
  anna.Shot("/tmp/season_home_button.png");
  EXPECT_TRUE(anna.Sees("SeasonPassHome/SeasonPass/Graphics/Redeem")) << "prizes wait";

  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassPanel");
  anna.Step(3);
  anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
  anna.Step(2);
  anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, 200);
  anna.Step(2);
  anna.Shot("/tmp/season_tier_5.png");
  // The emoji stands as large as the other prizes' icons, within its tile.
  const Json emoji = anna.Where("Tier_5/Tier/Row/Standard/Prize/Emoji/Emoji/Copy/Shows_601");
  const Json coins = anna.Where("Tier_4/Tier/Row/Standard/Prize/Preview");
  EXPECT_EQ(emoji[2], coins[2]) << emoji.ToString() << " beside " << coins.ToString();
  const Json tile = anna.Where("Tier_5/Tier/Row/Standard");
  EXPECT_GE(emoji[0].AsDouble(), tile[0].AsDouble());
  EXPECT_LE(emoji[0].AsDouble() + emoji[2].AsDouble(), tile[0].AsDouble() + tile[2].AsDouble());
  EXPECT_NE(DeckAfterPutting(601)[0], Json(601)) << "not the player's yet";
  anna.Tap("Tier_5/Tier/Row/Standard");
  anna.WaitFor("SeasonPassRedeemedEmoji");
  anna.Step(1);
  anna.Shot("/tmp/season_emoji.png");
  anna.WaitUntilGone("SeasonPassRedeemedEmoji");  // by itself
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("Tier_5/Tier/Row/Standard/Redeemed"));
  EXPECT_EQ(DeckAfterPutting(601)[0], Json(601)) << "the emoji is the player's, to put in the deck";
}

// A developer's match ended at once, with no table in between, shows on a pass seen before it, and
// a prize redeemed there leaves the player on the pass.
TEST_F(SeasonPass, AMatchEndedAtOnceShowsOnThePassSeenBeforeItAndARedeemStaysOnThePass) {
  PlayMatches(5);
  RestartWithAnnaADeveloper();
  Home();
  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassPanel");
  anna.Step(3);
  const std::string before = anna.Text("SeasonPassPanel/Screen/Body/Pass/Progress/Tier");
  WinAtOnceAtTable1();
  Home();
  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassPanel");
  anna.Step(3);
  EXPECT_NE(anna.Text("SeasonPassPanel/Screen/Body/Pass/Progress/Tier"), before);
  RedeemTheFirstTier();
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("SeasonPassPanel/Screen")) << "a redeem leaves the player on the pass";
}

// The pass seen before a match, left to rest until its bar and tier stand still, shows the match's
// points after it, on the panel and in the count of prizes on the button at home, whether the match
// was played or ended at once by a developer; nothing else but the match happens in between.
TEST_F(SeasonPass, AMatchsPointsShowOnThePassAndItsButtonSeenBeforeIt) {
  PlayMatches(5);
  RestartWithAnnaADeveloper();
  const std::string tier = "SeasonPassPanel/Screen/Body/Pass/Progress/Tier";
  const std::string badge = "SeasonPassHome/SeasonPass/Badge";
  const auto look = [&] {
    Home();
    anna.Step(5);
    const std::string count = anna.Text(badge);
    anna.Do("open SeasonPassPanel");
    anna.WaitFor("SeasonPassPanel");
    anna.Step(15);  // the bar and the tier climb to where they stand
    return std::pair(count, anna.Text(tier));
  };
  auto [count, shown] = look();
  ASSERT_EQ(count, "5");
  ASSERT_EQ(shown, "6");

  WinAtOnceAtTable1();
  auto [countAfter, shownAfter] = look();
  EXPECT_EQ(countAfter, "6") << "the match ended at once";
  EXPECT_EQ(shownAfter, "7") << "the match ended at once";

  // Played out by someone who is no developer, on a pass seen since the game started again.
  RestartWithAnnaADeveloper(false);
  std::tie(count, shown) = look();
  ASSERT_EQ(count, "6");
  ASSERT_EQ(shown, "7");
  Home();
  anna.PlayMatch("Table_1");
  std::tie(countAfter, shownAfter) = look();
  EXPECT_EQ(countAfter, "7") << "the match played out";
  EXPECT_EQ(shownAfter, "8") << "the match played out";
}

// A match's points fly to the pass's button at home only once home's popups are done: the new
// season's popup that opens over home on the way back holds them, and they fly in after it.
TEST_F(SeasonPass, AMatchsPointsFlyToTheButtonOnlyOnceThePopupOverHomeHasClosed) {
  anna.Kill();
  server.Kill();
  server.WriteConfig("season_pass_rules.json", R"({"type": "seasonPassRules",
      "serverOnly": true, "content": {"pointsForWin": 10, "pointsForDraw": 10,
      "pointsForLoss": 10, "firstUnlockedTiers": 10, "tiersPerUnlock": 5, "unlockEvery": "4d"}})");
  server.Start();
  anna.StartAtHome();
  anna.Do("season-popups off");
  PlayMatches(5);
  Restart();
  Home();
  anna.Step(5);
  const auto bar = [&] {
    return anna.Where("SeasonPassHome/SeasonPass/Graphics/Progress/Bar/Groove/Fill")[2].AsDouble();
  };

  anna.Do("season-popups on");
  anna.PlayMatch("Table_1");
  anna.Back();  // from the tables to home
  anna.WaitFor("SeasonPassEventStarted");
  anna.Step(5);  // longer than a flight
  const double underThePopup = bar();
  anna.Back();
  anna.WaitUntilGone("SeasonPassEventStarted");
  anna.Step(5);
  EXPECT_GT(bar(), underThePopup) << "the points fly in only once home is on top again";
}

TEST_F(SeasonPass, TheLinearTutorialWalksItsStepsAndKeepsItsPlaceOnTheServer) {
  PlayMatches(5);
  RestartWithToursOn();
  anna.Do("open SeasonPassFTUELinear");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("SeasonPassFTUELinear")) << "closed without the tutorial's context";

  anna.Do("season-linear-tutorial");
  anna.WaitFor("SeasonPassFTUELinear/start");
  anna.Step(2);
  anna.Shot("/tmp/season_linear_start.png");
  EXPECT_FALSE(anna.Sees("SeasonPassFTUELinear/slider"));
  anna.Tap("SeasonPassFTUELinear/Next");
  anna.WaitFor("SeasonPassFTUELinear/slider");
  anna.Step(1);
  anna.Shot("/tmp/season_linear_slider.png");

  Restart();
  anna.Do("season-linear-tutorial");
  anna.WaitFor("SeasonPassFTUELinear/slider");  // the step is the server's
  EXPECT_FALSE(anna.Sees("SeasonPassFTUELinear/start"));
  anna.Tap("SeasonPassFTUELinear/Next");
  // Seventeen days into the season every tier is open, and past the first run nothing sends the
  // player home: the lock and the way out are left out.
  anna.WaitFor("SeasonPassFTUELinear/extraPass");
  EXPECT_FALSE(anna.Sees("SeasonPassFTUELinear/lock"));
  anna.Step(1);
  anna.Shot("/tmp/season_linear_extra.png");
  anna.Tap("SeasonPassFTUELinear/Next");
  anna.WaitFor("SeasonPassFTUELinear/firstExtra");
  anna.Tap("SeasonPassFTUELinear/Next");
  anna.WaitUntilGone("SeasonPassFTUELinear");
  anna.Do("season-linear-tutorial");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("SeasonPassFTUELinear")) << "a completed tutorial does not open";

  // The panel's own tour, a step at a time.
  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text");
  anna.Step(2);
  anna.Shot("/tmp/season_tour_first.png");
  anna.Tap("SeasonPassFTUE/Next");
  anna.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_SLIDER/Text");
  EXPECT_FALSE(anna.Sees("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text"));
}

TEST_F(SeasonPass, TheTourLiftsWhatEachStepSpeaksOfAndRedeemingTheFirstPrizeEndsItsFirstStep) {
  PlayMatches(5);
  // A tier more every four days: seventeen days in, tiers are still locked.
  server.WriteConfig("season_pass_rules.json", R"({"type": "seasonPassRules",
      "serverOnly": true, "content": {"pointsForWin": 100, "pointsForDraw": 100,
      "pointsForLoss": 100, "firstUnlockedTiers": 10, "tiersPerUnlock": 1, "unlockEvery": "4d"}})");
  anna.SetWindow("720x1280", "it");
  const int64_t coins = RestartAndOpenTheTourAt("SEASONPASS_STEP_REDEEM_TOKENS");
  anna.Shot("/tmp/season_tour_redeem.png");
  // The first prize stands over the shade, in reach, and clear of the tour's card.
  ASSERT_TRUE(anna.CanTap("Tier_1/First/Row/Standard"));
  EXPECT_FALSE(anna.CanTap("Tier_2/Tier/Row/Standard")) << "the rest stays under the shade";
  anna.Tap("Tier_1/First/Row/Standard");
  // The redeem ends the first step.
  anna.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_SLIDER/Text");
  anna.Step(3);
  anna.Shot("/tmp/season_tour_slider.png");
  EXPECT_FALSE(anna.CanTap("Tier_1/First/Row/Standard")) << "put back under the shade";
  anna.Tap("SeasonPassFTUE/Next");
  // Fourteen tiers are open: the list runs to the fifteenth.
  anna.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_LOCK/Text");
  anna.Step(4);
  anna.Shot("/tmp/season_tour_lock.png");
  // The lock and its pointer stand on the fifteenth tier, the first locked, on the screen, the
  // lock over the tier's own where the list came to rest.
  const auto middle = [](const Json& rect) { return rect[1].AsDouble() + rect[3].AsDouble() / 2; };
  const Json tier = anna.Where("Tier_15");
  for (const char* mark : {"TopLock", "Hand/Pointer"}) {
    const double y =
        middle(anna.Where(Format("SeasonPassFTUE/SEASONPASS_STEP_LOCK/Lock/{0}", mark)));
    EXPECT_GT(y, tier[1].AsDouble()) << mark;
    EXPECT_LT(y, tier[1].AsDouble() + tier[3].AsDouble()) << mark;
    EXPECT_LT(y, 1280) << mark;
  }
  EXPECT_NEAR(middle(anna.Where("SeasonPassFTUE/SEASONPASS_STEP_LOCK/Lock/TopLock")),
              middle(anna.Where("Tier_15/Tier/Row/Tier/Lock")), 3);
  EXPECT_TRUE(anna.Sees("Tier_14/Tier/Row/Tier/Number"));
  EXPECT_FALSE(anna.Sees("Tier_2/Tier/Row/Tier/Number"));
  // Tiers ahead of the player are open: the lock says where her progress stops, not that it ends
  // today.
  EXPECT_EQ(
      anna.Text("SeasonPassFTUE/SEASONPASS_STEP_LOCK/Locked"),
      "Il livello 15 è ancora bloccato: i tuoi progressi si fermano lì finché non si sblocca!");
  // Past the first run, with prizes waiting, nothing sends the player away: the tour ends, and the
  // list goes back from the lock to the player's own tiers.
  anna.Tap("SeasonPassFTUE/Next");
  anna.WaitUntilGone("SeasonPassFTUE");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Tier_14/Tier/Row/Tier/Number")) << "not left on the lock";
  EXPECT_TRUE(anna.Sees("Tier_5/Tier/Row/Tier/Number")) << "five matches in";
  EXPECT_TRUE(anna.WaitForBalance(coins + 200)) << "the first prize is paid once";

  Restart();
  ExpectTheTourDoneAndTheFirstPrizePaid(coins);
}

// Anna buys the pass and taps Buy again in every frame while its offer closes: she is asked to pay
// once.
TEST_F(SeasonPass, TapsOnBuyWhileTheOfferClosesAskToPayOnce) {
  PlayMatches(5);
  OpenThePass();
  anna.Tap("Pass/BuyPass");
  anna.WaitFor("SeasonPassBuyPopup");
  anna.Step(1);
  anna.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
  anna.Tap("Accept");  // the store's own sheet
  int asked = 0;
  for (int frame = 0; frame < 300 && anna.Sees("SeasonPassBuyPopup"); ++frame) {
    anna.Try("tap-now SeasonPassBuyPopup/WithoutPass/Buy");
    anna.Step(0.02);
    if (anna.Sees("SystemDialog")) {
      ++asked;
      anna.Tap("Decline");
    }
  }
  EXPECT_EQ(asked, 0) << "a second payment asked for";
  anna.WaitFor("PassBought");
}

// While the pass's purchase is on its way its wait shows on the offer's Buy, in place of its
// words, and the offer's words stay in sight with no spinner over them; the offer takes no tap and
// no back key meanwhile. So before the store's sheet, and after it with the completion held.
TEST_F(SeasonPass, ThePassOnItsWayShowsItsWaitOnBuyAndTheOffersWordsStayInSight) {
  OpenThePassOnOfferFromTheStart();
  const char* const buy = "SeasonPassBuyPopup/WithoutPass/Buy";
  const auto held = [&](const std::string& at) {
    EXPECT_EQ(anna.AmissWithItsWaitOn(buy, {"SeasonPassBuyPopup/WithoutPass/Offer"}), "") << at;
    EXPECT_EQ(anna.TakenDuringItsWaitOn(buy), "") << at;
  };
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    OpenTheOffer(anna);
    anna.Do("stall Purchasing_StartPurchase");
    anna.Tap(buy);
    held(at);
    anna.Shot(Format("/tmp/tresk/build/season_pass_buy_wait_{0}_{1}.png", size, language));
    anna.Do("heal");
    anna.WaitFor("SystemDialog");
    anna.Tap("Decline");
    anna.WaitUntilGone("SystemDialog");
    for (int wait = 0; wait < 20 && !anna.CanTap(buy); ++wait) anna.Step(0.5);
    EXPECT_TRUE(anna.CanTap(buy)) << at << ": the offer stays usable";
    EXPECT_FALSE(anna.Sees(std::string(buy) + "/Wait")) << at;
    anna.WaitUntilGone("Toast");  // the purchase declined
  });
  anna.Expect("RpcAsync(Purchasing_CompletePurchase)");
  anna.Do("late Purchasing_CompletePurchase");
  anna.Tap(buy);
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  held("the completion held");
  anna.Shot("/tmp/tresk/build/season_pass_buy_wait_completion_held.png");
  anna.Do("heal");
  anna.WaitUntilGone("SeasonPassBuyPopup");
  anna.WaitFor("PassBought");
}

// A holder of the golden pass is shown only the golden prize's step. Paying that prize leaves the
// step on the card: it goes on with its button.
TEST_F(SeasonPass, AHoldersTourShowsOnlyTheGoldenPrizeWhoseStepEndsWithItsButton) {
  PlayMatches(5);
  OpenThePass();
  BuyPass();
  anna.Tap("PassBought/Card/Continue");
  anna.WaitUntilGone("PassBought");
  const int64_t coins = RestartAndOpenTheTourAt("SEASONPASS_REDEEM_ANIMATION");
  anna.Shot("/tmp/season_tour_golden.png");
  EXPECT_EQ(anna.Text("SeasonPassFTUE/SEASONPASS_REDEEM_ANIMATION/Text"),
            "Your golden pass is active: redeem your golden prize!");
  EXPECT_FALSE(anna.Sees("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text"));
  ASSERT_TRUE(anna.CanTap("Tier_1/First/Row/Extra")) << "the golden prize stands over the shade";
  anna.Tap("Tier_1/First/Row/Extra");
  EXPECT_TRUE(anna.WaitForBalance(coins + 600)) << "the golden prize's coins";
  anna.Step(3);
  anna.Shot("/tmp/season_tour_golden_paid.png");
  EXPECT_EQ(anna.Text("SeasonPassFTUE/SEASONPASS_REDEEM_ANIMATION/Text"),
            "Golden prize redeemed! Every tier you reach holds one more for you.")
      << "no redeem asked of a prize paid";
  anna.Tap("SeasonPassFTUE/Next");
  anna.WaitUntilGone("SeasonPassFTUE");

  Restart();
  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassPanel");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("SeasonPassFTUE")) << "a finished tour does not open again";
  EXPECT_EQ(anna.Balance(), coins + 600) << "paid once";
}

// A holder who has not reached the first tier is told the points still to earn, not asked to
// redeem a golden prize that is not there yet.
TEST_F(SeasonPass, AHoldersTourBeforeTheFirstTierSpeaksOfThePointsToTheGoldenPrize) {
  OpenThePass();
  BuyPass();
  anna.Tap("PassBought/Card/Continue");
  anna.WaitUntilGone("PassBought");
  RestartAndOpenTheTourAt("SEASONPASS_REDEEM_ANIMATION");
  anna.Shot("/tmp/season_tour_golden_earn.png");
  EXPECT_EQ(anna.Text("SeasonPassFTUE/SEASONPASS_REDEEM_ANIMATION/Text"),
            "Your golden pass is active: 100 more points to your first golden prize!");
}

TEST_F(SeasonPass, TheNextSeasonStartsAfreshWithoutTheOldPrizes) {
  PlayMatches(3);
  OpenThePass();
  const std::string title = anna.Text("SeasonPassPanel/Screen/Body/Header/Over/Title");
  anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("Tier_1/First/Row/Standard/Redeem"));
  BuyPass();
  anna.Tap("PassBought/Card/Continue");
  anna.WaitUntilGone("PassBought");

  anna.Kill();
  anna.Skip(TimeSpan::FromDays(28));
  anna.StartAtHome();
  anna.Do("season-popups off");
  EXPECT_TRUE(anna.Sees("PlayerBar/PlayerName"));
  EXPECT_FALSE(anna.Sees("PlayerBar/GoldenName"));
  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassPanel");
  anna.Step(3);
  anna.Shot("/tmp/season_next.png");
  EXPECT_NE(anna.Text("SeasonPassPanel/Screen/Body/Header/Over/Title"), title);
  EXPECT_EQ(anna.Text("Pass/Progress/Tier"), "1");
  anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Tier_1/First/Row/Standard/Redeem")) << "the old season's prizes are gone";
  EXPECT_FALSE(anna.Sees("Tier_1/First/Row/Standard/Redeemed"));
  EXPECT_TRUE(anna.Sees("Pass/BuyPass")) << "the golden pass ended with its season";
}

// A season of the shipped schedule runs into the next month: the golden pass bought in its first
// month is celebrated once, not again when its panel opens in the second.
TEST_F(SeasonPass, TheGoldenPassIsCelebratedOnceInASeasonThatRunsIntoTheNextMonth) {
  anna.Do("clock 2027-06-21T10:00:00Z");  // the season of 14 June to 11 July 2027
  Restart();
  OpenThePass();
  BuyPass();
  anna.Tap("PassBought/Card/Continue");
  anna.WaitUntilGone("PassBought");
  Home();
  anna.Do("clock 2027-07-05T10:00:00Z");
  Restart();
  OpenThePass();
  anna.Step(5);
  EXPECT_TRUE(anna.Sees("Pass/PassInfo")) << "the pass is held";
  EXPECT_FALSE(anna.Sees("PassBought")) << "bought in June, in the same season";
}

// The banner of the new tiers plays for a player whose tour waits only for the golden pass.
TEST_F(SeasonPass, TheCountdownToTheNextUnlockOpensItsTiersOnThePanelLeftOpen) {
  PlayMatches(3);
  // A day into the next season of the shipped 28-day schedule: ten tiers open, five more in 3 days.
  anna.Do("clock " + NextSeasonStart().AddDays(1).ToString("O"));
  const auto opened = [this] {
    const Json answer = anna.Do("call SeasonPass_GetData {}");
    return static_cast<int>(Json::Parse(answer["answer"].AsString())["unlockedTiers"].AsInt());
  };
  RestartAndOpenTheTourAt("SEASONPASS_STEP_REDEEM_TOKENS");
  ASSERT_EQ(opened(), 10);
  for (int tap = 0; tap < 6 && anna.Sees("SeasonPassFTUE"); ++tap) {
    anna.Tap("SeasonPassFTUE/Next");
    anna.Step(4);
  }
  anna.WaitUntilGone("SeasonPassFTUE");
  Bring("Tier_11");
  EXPECT_TRUE(anna.Sees("Tier_11/Tier/Row/Tier/Unlock"));

  anna.Skip(TimeSpan::FromDays(3) + TimeSpan::FromMinutes(1));
  anna.WaitFor("SeasonPassPanel/Screen/TierUnlocked");
  anna.Step(3);
  ASSERT_EQ(opened(), 15);
  EXPECT_FALSE(anna.Sees("Tier_11/Tier/Row/Tier/Unlock")) << "the countdown that ended gives way";
  EXPECT_FALSE(anna.Sees("Tier_11/Tier/Row/Tier/Lock"));
  EXPECT_TRUE(anna.Sees("Tier_11/Tier/Row/Tier/Number"));
  Bring("Tier_16");
  EXPECT_TRUE(anna.Sees("Tier_16/Tier/Row/Tier/Unlock"));
}

// The store's sheet names the golden pass as the season pass's panel does, in Italian too.
TEST_F(SeasonPass, TheStoresSheetNamesTheGoldenPassAsThePanelDoes) {
  anna.Quit();
  Player paola{{.language = "it", .server = server.Address(), .seasonPopups = false}};
  paola.StartAtHome();
  paola.Do("open SeasonPassPanel");
  paola.WaitFor("SeasonPassPanel");
  paola.Step(3);
  const std::string name = paola.Text("Pass/BuyPass");
  EXPECT_EQ(name, "Pass d'oro");
  paola.Tap("Pass/BuyPass");
  paola.WaitFor("SeasonPassBuyPopup");
  paola.Step(1);
  paola.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
  paola.WaitFor("SystemDialog");
  const std::string sheet = paola.Text("SystemDialog");
  EXPECT_NE(sheet.find(name), std::string::npos) << sheet;
}

// The count of prizes waiting stands on the button's corner, clear of the season's title, in the
// longer Italian title too.
TEST_F(SeasonPass, TheButtonsCountOfWaitingPrizesLeavesTheTitleClear) {
  anna.Quit();
  Player paola{{.language = "it", .server = server.Address(), .seasonPopups = false}};
  paola.StartAtHome();
  for (int i = 0; i < 5; ++i) paola.PlayMatch("Table_1");
  paola.Kill();
  paola.StartAtHome();
  paola.Do("season-popups off");
  paola.WaitFor("SeasonPassHome/SeasonPass/Badge");
  paola.Step(3);
  paola.Shot("/tmp/season_home_badge.png");
  const Json badge = paola.Where("SeasonPassHome/SeasonPass/Badge");
  const Json title = paola.Where("SeasonPassHome/SeasonPass/Graphics/Header/Name");
  const auto apart = [](const Json& a, const Json& b) {
    return a[0].AsDouble() + a[2].AsDouble() <= b[0].AsDouble() ||
           b[0].AsDouble() + b[2].AsDouble() <= a[0].AsDouble() ||
           a[1].AsDouble() + a[3].AsDouble() <= b[1].AsDouble() ||
           b[1].AsDouble() + b[3].AsDouble() <= a[1].AsDouble();
  };
  EXPECT_TRUE(apart(badge, title)) << badge.ToString() << " over " << title.ToString();
}

// Anna's clock goes around the end of the season whose first tier she reached, her game started
// again at each stop: an hour before it, a week on, a day back, an hour after it, a day back into
// the season and a week on. The tier is offered and paid once, before the end, and no stop offers
// it again; the season's end takes no prize left unredeemed.
TEST_F(SeasonPass, AClockThatGoesAWeekOnAndADayBackPaysTheFirstTierOnce) {
  PlayMatches(1);
  std::string ends;
  const Json events =
      Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString())["unifiedSpecialEvents"];
  for (const Json& event : events.Items()) {
    // The first is the season of now; the next ones follow.
    if (event["eventType"] == "seasonPass" && ends.empty())
      ends = event["visible"]["end"].AsString();
  }
  ASSERT_FALSE(ends.empty());
  const int64_t coins = anna.Balance();
  const std::string offered =
      AroundTheRoundsEnd(anna, DateTime::Parse(ends).ToUniversalTime(), [&] {
        OpenThePass();
        anna.Drag("SeasonPassPanel/Screen/Body/Tiers", 0, -1500);
        anna.Step(2);
        if (!anna.Sees("Tier_1/First/Row/Standard/Redeem")) return false;
        const int64_t before = anna.Balance();
        anna.Tap("Tier_1/First/Row/Standard");
        EXPECT_TRUE(anna.WaitForBalance(before + 200));
        return true;
      });
  EXPECT_EQ(offered, " at -1h;");
  EXPECT_EQ(anna.Balance(), coins + 200);
}

// The golden pass offered from the store's card comes in while the offer stands: the player's own
// purchase, whose answer is lost, or the same account's other game. The offer closes, the pass is
// held and the player is told that the purchase went through, once: with no pass's panel under
// the offer, it closed with no word, and the purchase given up on was told as failed.
TEST_F(SeasonPass, APassThatComesInWhileItsOfferStandsOverTheStoreIsToldBoughtOnce) {
  OpenThePassOnOfferFromTheStart();
  const auto offerFromTheStore = [](Player& player) {
    player.Do("season-popups off");
    player.Do("open Store");
    player.WaitFor("SeasonPassArea/Card/GoldenPass");
    player.Step(2);
    player.Tap("SeasonPassArea/Card/GoldenPass");
    player.WaitFor("SeasonPassBuyPopup/WithoutPass/Buy");
    player.Step(1);
  };
  const auto buy = [](Player& player) {
    player.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
    player.WaitFor("SystemDialog");
    player.Tap("Accept");
  };
  Player bea({.server = server.Address(), .seed = 3, .quickBots = true});
  for (const bool ownPurchase : {true, false}) {
    SCOPED_TRACE(ownPurchase ? "its answer lost" : "bought on the other game");
    Player& player = ownPurchase ? anna : bea;
    if (!ownPurchase) bea.StartAtHome();
    player.Expect("RpcAsync(Purchasing_CompletePurchase)");
    player.Expect("Request timeout");
    offerFromTheStore(player);
    std::string told;
    if (ownPurchase) {
      player.Do("lose Purchasing_CompletePurchase 1");
      buy(player);
      told = player.ToastsWithin(25);
      player.Do("heal");
    } else {
      Player other({.server = server.Address(), .seed = 4, .with = &bea});
      other.TakeTheDeviceOf(bea);
      other.StartAtHome();
      offerFromTheStore(other);
      buy(other);
      other.WaitUntilGone("SeasonPassBuyPopup");
      other.Kill();
      told = player.ToastsWithin(10);
    }
    player.Shot(Format("/tmp/tresk/build/season_pass_came_in_over_the_store_{0}.png", ownPurchase));
    EXPECT_EQ(told, "PURCHASE COMPLETE;") << "told once that it went through, and no failure";
    EXPECT_FALSE(player.Sees("SeasonPassBuyPopup")) << "the offer has closed";
    EXPECT_FALSE(player.Sees("SystemDialog")) << "the store is asked for nothing more";
    EXPECT_FALSE(player.Sees("SeasonPassArea/Card/GoldenPass")) << "the pass is held";
  }
}

// The pass's purchase from the store's card is given up on, its completion held past both its
// asks, and told as failed; the player closes the offer and goes home, and the server completes
// that purchase later: the pass that comes in is told as bought, once, where nothing said it
// again, and its store purchase is confirmed.
TEST_F(SeasonPass, APurchaseGivenUpOnThatTheServerCompletesLaterIsToldBoughtOnceAtHome) {
  OpenThePassOnOfferFromTheStart();
  anna.Expect("RpcAsync(Purchasing_CompletePurchase)");
  anna.Expect("Request timeout");
  anna.Do("open Store");
  anna.WaitFor("SeasonPassArea/Card/GoldenPass");
  anna.Step(2);
  anna.Tap("SeasonPassArea/Card/GoldenPass");
  anna.WaitFor("SeasonPassBuyPopup/WithoutPass/Buy");
  anna.Step(1);
  anna.Do("stall Purchasing_CompletePurchase 2");
  anna.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  EXPECT_EQ(anna.ToastsWithin(40), "PURCHASE FAILED;");
  anna.Do("heal");
  anna.Tap("SeasonPassBuyPopup/Close");
  anna.WaitUntilGone("SeasonPassBuyPopup");
  for (int screens = 0; screens < 3 && !anna.Sees("New Home"); ++screens) {
    anna.Back();
    anna.Step(2);
  }
  anna.WaitFor("New Home");
  anna.Step(2);

  ASSERT_NE(purchase_journeys::UnconfirmedReceipt(anna, "seasonPassBundle"), "")
      << "the store's payment stands unconfirmed on the device";
  const Json answer = purchase_journeys::CompleteOnTheServer(anna, server, "seasonPassBundle", 9);
  ASSERT_TRUE(answer["transactionResult"]["success"].BoolOr(false)) << answer.ToString();
  const std::string told = anna.ToastsWithin(10);
  anna.Shot("/tmp/tresk/build/season_pass_given_up_completed_later_at_home.png");
  EXPECT_EQ(told, "PURCHASE COMPLETE;") << "told once that it went through";
  EXPECT_EQ(purchase_journeys::UnconfirmedReceipt(anna, "seasonPassBundle"), "")
      << "and confirmed with the store";
  OpenThePass();
  EXPECT_FALSE(anna.Sees("Pass/BuyPass")) << "the pass is held";
}

// The store takes the payment and the server grants the pass, but its answer is lost, and lost
// again each time it is asked again: the pass that the player holds all the same is taken as
// bought, celebrated and shown held, where the offer stayed and its Buy tapped again was refused
// without a word, and the give-up is not told as a failed purchase; the next start, where the store
// hands the unconfirmed purchase back, buys no second one.
TEST_F(SeasonPass, APassWhoseCompletionIsLostIsHeldAtOnceAndNotBoughtAgain) {
  OpenThePassOnOfferFromTheStart();
  anna.Expect("RpcAsync(Purchasing_CompletePurchase)");
  anna.Expect("Request timeout");
  anna.Do("lose Purchasing_CompletePurchase 3");
  anna.Tap("Pass/BuyPass");
  anna.WaitFor("SeasonPassBuyPopup");
  anna.Step(1);
  anna.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  EXPECT_EQ(anna.ToastsWithin(55), "") << "the celebration tells it, and no failure is told";
  anna.Do("heal");
  anna.Shot("/tmp/tresk/build/season_pass_lost_answer_held.png");
  EXPECT_FALSE(anna.Sees("SeasonPassBuyPopup")) << "the offer has closed";
  EXPECT_TRUE(anna.Sees("PassBought")) << "the pass is celebrated";
  EXPECT_FALSE(anna.Sees("Pass/BuyPass")) << "and shown held";
  anna.Kill();
  anna.StartAtHome();
  anna.Step(25);
  OpenThePass();
  EXPECT_FALSE(anna.Sees("Pass/BuyPass")) << "the pass is held";
  const Json start = Json::Object({{"purchasableId", "seasonPassBundle"},
                                   {"platform", "android"},
                                   {"amount", 1},
                                   {"containerId", ""}});
  const Json answer = Json::Parse(
      anna.Do("call Purchasing_StartPurchase " + start.ToString())["answer"].AsString());
  EXPECT_EQ(answer["transactionId"].AsString(), "") << "no second pass is sold";
}

// The pass comes in while its offer stands open, bought from the same account's other game: the
// offer closes as bought as the pass is told, celebrated and shown held, and asks the store for
// nothing, where it stood until its Buy was tapped.
TEST_F(SeasonPass, APassThatComesInWhileItsOfferStandsClosesTheOfferAsBought) {
  OpenThePassOnOfferFromTheStart();
  anna.Tap("Pass/BuyPass");
  anna.WaitFor("SeasonPassBuyPopup/WithoutPass/Buy");
  BuyThePassOnAnnasOtherGame();
  EXPECT_TRUE(anna.SeesWithin("PassBought", 10)) << "the pass is celebrated";
  anna.Shot("/tmp/tresk/build/season_pass_came_in_while_offered.png");
  EXPECT_FALSE(anna.Sees("SeasonPassBuyPopup")) << "the offer has closed";
  EXPECT_FALSE(anna.Sees("Pass/BuyPass")) << "the pass is shown held";
  EXPECT_FALSE(anna.Sees("SystemDialog")) << "the store is asked for nothing";
  EXPECT_FALSE(anna.Sees("Toast")) << "no failure is told: " << anna.Text("Toast");
}

// The pass comes in while its panel stands with no offer over it, bought on the same account's
// other game: the panel shows it held and celebrates it, where it still offered it until opened
// again.
TEST_F(SeasonPass, APassThatComesInWhileItsPanelStandsIsCelebratedAndShownHeld) {
  OpenThePassOnOfferFromTheStart();
  BuyThePassOnAnnasOtherGame();
  EXPECT_TRUE(anna.SeesWithin("PassBought", 10)) << "the pass is celebrated";
  anna.Shot("/tmp/tresk/build/season_pass_came_in_on_the_panel.png");
  anna.Tap("PassBought/Card/Continue");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("PassBought")) << "once";
  EXPECT_FALSE(anna.Sees("Pass/BuyPass")) << "the pass is shown held";
  EXPECT_FALSE(anna.Sees("Toast")) << anna.Text("Toast/Plate/Message");
}

// The same account's two games tap the offer's Buy before either purchase completes: the second
// is refused before the store's sheet opens, where both were paid, and its offer then closes as
// bought once the first game's pass comes in.
TEST_F(SeasonPass, TwoGamesOfOneAccountBuyingThePassAtOnceArePaidOnce) {
  OpenThePassOnOfferFromTheStart();
  Player other({.server = server.Address(), .seed = 2, .with = &anna});
  OfferedOnBothGamesWithAnnasSheetStanding(other);
  other.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
  EXPECT_EQ(other.ToastsWithin(4), "PURCHASE FAILED;");
  EXPECT_FALSE(other.Sees("SystemDialog")) << "the store is not asked to be paid again";
  EXPECT_TRUE(other.CanTap("SeasonPassBuyPopup/WithoutPass/Buy")) << "the offer stands";
  anna.Tap("Accept");
  anna.WaitFor("PassBought");
  EXPECT_TRUE(other.SeesWithin("PassBought", 10)) << "the pass is celebrated on the other game";
  EXPECT_FALSE(other.Sees("SeasonPassBuyPopup")) << "and its offer has closed";
  EXPECT_FALSE(other.Sees("SystemDialog"));
}

// The store's sheet that one of the same account's two games leaves standing closes itself as
// cancelled before the server would start another purchase of the pass: the other game, buying
// after that, is the only one paid, where the sheet left standing was accepted beside it and the
// store paid twice for one pass.
TEST_F(SeasonPass, AStoreSheetLeftStandingClosesBeforeTheOtherGameMayBeChargedForThePass) {
  OpenThePassOnOfferFromTheStart();
  Player other({.server = server.Address(), .seed = 2, .with = &anna});
  OfferedOnBothGamesWithAnnasSheetStanding(other);
  anna.Skip(TimeSpan::FromMinutes(6));
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("SystemDialog")) << "the sheet left standing has closed";
  anna.Shot("/tmp/tresk/build/season_pass_sheet_left_standing_closed.png");
  other.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
  other.WaitFor("SystemDialog");
  other.Tap("Accept");
  other.WaitFor("PassBought");
  if (anna.CanTap("SystemDialog/Accept")) anna.Tap("SystemDialog/Accept");
  anna.Step(5);
  EXPECT_EQ(PassReceipts(), 1) << "the store is paid once";
  EXPECT_TRUE(anna.SeesWithin("PassBought", 10)) << "the pass is celebrated on the first game";
  EXPECT_FALSE(anna.Sees("SystemDialog"));
}

// The same account's other game starts while Anna's store sheet of the pass stands, and recovers a
// pack that its last run paid and never completed: the purchases that it then has the server drop
// leave Anna's standing, so that the other game's Buy is still refused before its store sheet
// opens, where it was sold the pass as well and the store was paid twice for it.
TEST_F(SeasonPass, AnotherGamesRecoveryAtItsStartLeavesAPassPurchaseUnderWayStanding) {
  OpenThePassOnOfferFromTheStart();
  const std::string buy = "SeasonPassBuyPopup/WithoutPass/Buy";
  Player other({.server = server.Address(), .seed = 2, .with = &anna});
  other.TakeTheDeviceOf(anna);
  other.StartAtHome();
  other.Do("stall Purchasing_CompletePurchase");
  other.Tap("Coins");
  other.WaitFor("Store");
  other.Tap("coins_1/Buy");
  other.WaitFor("SystemDialog");
  other.Tap("Accept");
  other.Step(3);
  other.Kill();
  anna.Tap("Pass/BuyPass");
  anna.WaitFor(buy);
  anna.Step(1);
  anna.Tap(buy);
  anna.WaitFor("SystemDialog");
  other.StartAtHome();
  other.Step(28);  // the store hands the pack back a little after the start
  OpenTheOffer(other);
  other.Tap(buy);
  other.Step(2);
  EXPECT_FALSE(other.Sees("SystemDialog")) << "the store is not asked to be paid again";
  if (other.CanTap("SystemDialog/Accept")) {
    other.Tap("SystemDialog/Accept");
    other.WaitFor("PassBought");
  }
  anna.Tap("SystemDialog/Accept");
  anna.Step(5);
  anna.Kill();
  anna.StartAtHome();
  anna.Step(28);
  EXPECT_EQ(PassReceipts(), 1) << "the store is paid once";
}

// The pass opened in the frame in which the clock passes the end of a season, before the game is
// handed the next: the server's status is already the new season's, and its tour shows that
// season's prizes.
TEST_F(SeasonPass, ThePassOpenedAsTheSeasonTurnsShowsTheNewSeasonsPrizesInItsTour) {
  const DateTime turn = NextSeasonStart();
  anna.Do("clock " + (turn - TimeSpan::FromHours(1)).ToString("O"));
  RestartWithToursOn();
  anna.Step(2);
  anna.Do("clock " + (turn + TimeSpan::FromHours(1)).ToString("O"));
  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_REDEEM_TOKENS/Text");
  anna.Step(3);
  anna.Shot("/tmp/season_turn_tour.png");
  anna.Tap("SeasonPassFTUE/Next");
  anna.WaitFor("SeasonPassFTUE/SEASONPASS_STEP_SLIDER/Text");
  anna.Step(3);
  anna.Shot("/tmp/season_turn_slider.png");
  EXPECT_TRUE(anna.Sees("SeasonPassFTUE/SEASONPASS_STEP_SLIDER/Prizes"))
      << "the second tier's prizes, of the season now";
}

}  // namespace
}  // namespace tresk
