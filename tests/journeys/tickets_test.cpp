#include <algorithm>
#include <random>

#include "journeys/kills.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// Every scratch gives a letter, of a word of one letter, so that one ticket completes it.
constexpr char kRules[] = R"({"type": "ticketRules", "serverOnly": true, "content": {
    "letterChance": 1, "minShare": 0.5, "tokenChance": 0,
    "chests": {"game": [{"type": "Coins", "value": 2500}],
               "extra": [{"type": "Tokens", "value": 30}]}}})";
constexpr char kTickets[] = R"({"type": "tickets", "name": "default", "tags": ["startup"],
    "content": {"matchesForGameTicket": 3, "gameTicketWonAfterXMatches": 1, "maxFreeTickets": 5,
    "letters": {"game": ["currency.letters.TRESK_T"], "extra": ["currency.letters.BONUS_B"]},
    "maxPrizes": [{"league": 0, "prizes": {"game": {"coins": 500, "tokens": 2},
                                           "extra": {"coins": 1500, "tokens": 6}}}]}})";

/// A newcomer, with a Table_1 that is over in one hand, and `tickets` free tickets to begin with.
class Tickets : public testing::Test {
 public:
  void StartWith(int tickets) {
    server.Kill();
    server.WriteConfig("ticket_rules.json", kRules);
    server.WriteConfig("tickets.json", kTickets);
    if (tickets > 0) {
      server.WriteConfig("new_player.json",
                         NewPlayerWith(Format(R"("tickets.game": {0})", tickets)));
    }
    server.WriteTable("Table_1", {R"({"points": 1})"});
    server.Start();
    // The terminal log takes the warnings too.
    CreateDirectories(anna.ProfileFolder());
    WriteFile(JoinPath(anna.ProfileFolder(), "preferences.json"), R"({"localLogsLevel":"Warn"})");
    anna.StartAtHome();
  }
  /// The warnings of gains that set out with no counter of their kind in sight.
  int FlownOutOfSight() { return anna.LogLinesWith({"Target is null"}); }

  /// From home, through the minigames' hub, whose last card is scrolled into view.
  void OpenTickets() {
    OpenTheMinigamesHub(anna);
    anna.Drag("MetagamesPanel/Screen/Body/Stack/List", 0, 600);
    anna.Step(1);
    anna.Tap("tickets/Column/Play");
    anna.WaitFor("TicketPanel");
    anna.Step(3);
  }
  Json Call(const std::string& id, const std::string& payload) {
    return Json::Parse(anna.Do(Format("call {0} {1}", id, payload))["answer"].AsString());
  }
  int64_t DealtCoins() {
    int64_t coins = 0;
    const Json answer = Call("Ticket_GetPrizes", R"({"ticketType":"game"})");
    for (const Json& prize : answer["prizes"].Items())
      if (prize["type"].AsString() == "Coins") coins += prize["value"].AsInt64();
    return coins;
  }
  /// Rubs the cover by a few strokes from its middle, then has the rest scratched at once.
  void Rub(const std::string& cover) {
    for (const int right : {150, -150, 120}) {
      anna.Drag(cover, right, right / 5);
      anna.Step(0.2);
    }
    anna.Tap("ScratchAll");
  }

  /// Scratches a ticket of the panel by a rub, and waits for its popup to go.
  void ScratchATicket() {
    anna.Tap("Scratch_game");
    anna.WaitFor("TicketPopupV2");
    anna.Step(2);
    Rub("CoverFree");
    anna.WaitUntilGone("TicketPopupV2");
  }

  /// With the answer of the tutorial step's save held until the player is at the hub, or not.
  void ScratchTheFirstOfTwoTicketsAndComeBack(bool answeredAway) {
    StartWith(2);
    OpenTickets();
    anna.WaitFor("SecondStep");
    if (answeredAway) anna.Do("late Ftue_SetFtueStep");
    ScratchATicket();
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("SecondStep")) << "gone with the scratch, its save answered or not";
    anna.Shot(
        Format("/tmp/tresk/build/tickets_scratched_{0}.png", answeredAway ? "late" : "answered"));
    anna.Back();
    anna.WaitFor("MetagamesPanel");
    anna.Do("heal");
    anna.Step(3);
    anna.Tap("tickets/Column/Play");
    anna.WaitFor("TicketPanel");
    anna.Step(3);
    EXPECT_EQ(anna.Text("FreeTab/Count"), "1");
    EXPECT_FALSE(anna.Sees("SecondStep")) << "the first ticket was scratched";
  }

  ServerProcess server;
  Player anna{{.server = server.Address(), .quickBots = true}};
};

TEST_F(Tickets, ThreeMatchesEarnATicketWhoseScratchPaysOnceAndWhoseLetterOpensTheChest) {
  StartWith(0);
  OpenTickets();
  EXPECT_TRUE(anna.Sees("FreeTabPage/List/Content/Held/Row/Text/None"));
  EXPECT_FALSE(anna.Sees("SecondStep")) << "no ticket to point at";
  anna.Shot("/tmp/tickets_panel_empty.png");
  anna.Back();
  anna.WaitFor("MetagamesPanel");
  anna.Shot("/tmp/tickets_hub.png");
  anna.Back();
  anna.WaitFor("New Home");
  for (int match = 0; match < 3; ++match) anna.PlayMatch("Table_1");
  anna.WaitFor("ChooseTablePanel");
  anna.Back();
  anna.WaitFor("New Home");

  OpenTickets();
  anna.WaitFor("TicketOverlay/Popup");
  anna.Step(1);
  EXPECT_EQ(anna.Text("TicketOverlay/Popup/Count"), "x1");
  anna.Shot("/tmp/tickets_overlay.png");
  anna.Tap("TicketOverlay/TapToClose");
  anna.WaitUntilGone("TicketOverlay/Popup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("FreeTab/Count"), "1");
  anna.WaitFor("SecondStep");
  EXPECT_EQ(anna.Text("SecondStep/Line/Ticket/Count"), "1") << "the tutorial points at the ticket";
  anna.Shot("/tmp/tickets_panel_one.png");

  const int64_t coins = anna.Balance();
  const int64_t won = DealtCoins();
  anna.Tap("Scratch_game");
  anna.WaitFor("TicketPopupV2");
  anna.Step(2);
  anna.Shot("/tmp/tickets_popup_covered.png");
  // Under the ticket, what to do, until a rub brings the button that scratches the rest there.
  const Json ticket = anna.Where("TicketPopupV2/Screen/Card/Ticket");
  const Json message = anna.Where("TicketPopupV2/Screen/Card/Buttons/Message");
  EXPECT_GE(message[1].AsDouble(), ticket[1].AsDouble() + ticket[3].AsDouble())
      << message.ToString() << " under " << ticket.ToString();
  EXPECT_FALSE(anna.Sees("ScratchAll"));
  anna.Drag("CoverFree", 200, 0);
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("TicketPopupV2/Screen/Card/Buttons/Message"));
  EXPECT_TRUE(anna.Sees("ScratchAll"));
  anna.Shot("/tmp/tickets_popup_rubbed.png");
  Rub("CoverFree");
  anna.WaitUntilGone("TicketPopupV2");
  anna.Step(3);
  EXPECT_EQ(anna.Balance(), coins + won) << "the ticket's prizes, once";
  EXPECT_EQ(Call("Ticket_Query", R"({})")["game"]["quantity"], Json(0));
  EXPECT_FALSE(anna.Sees("SecondStep")) << "a scratched ticket ends the tutorial";

  // The word's one letter was the ticket's: its chest opens once, and the letter closes.
  anna.WaitFor("OpenChest_game");
  anna.Step(2);
  anna.Shot("/tmp/tickets_word_complete.png");
  anna.Tap("OpenChest_game");
  OpenTheChest(anna);
  anna.Shot("/tmp/tickets_chest.png");
  CollectTheChest(anna);
  anna.WaitFor("TicketPanel");
  anna.Step(3);
  EXPECT_EQ(anna.Balance(), coins + won + 2500);
  EXPECT_FALSE(anna.Sees("OpenChest_game"));
  EXPECT_FALSE(anna.Sees("Letter_TRESK_T/Shown")) << "the letter closes again";
  EXPECT_EQ(Call("Ticket_RedeemPrize", R"({"ticketType":"game","prizeType":"chest"})")["result"],
            Json(false));
  anna.Shot("/tmp/tickets_after_chest.png");
  EXPECT_EQ(FlownOutOfSight(), 0) << "the ticket earned over the sheet has no counter there";
}

// The silver is there as the popup comes in, and a quick player rubs at once: that rub took
// nothing until the popup was in, a fraction of a second later.
TEST_F(Tickets, ARubAsThePopupComesInScratches) {
  StartWith(1);
  OpenTickets();
  anna.Tap("Scratch_game");
  anna.Drag("CoverFree", 200, 0);
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("ScratchAll")) << "the rub was taken";
  EXPECT_FALSE(anna.Sees("TicketPopupV2/Screen/Card/Ticket/Hand")) << "nor is the player shown how";
}

TEST_F(Tickets, AScratchWhoseRedeemFailsCelebratesNothingAndTheSameTicketPaysOnceLater) {
  StartWith(1);
  OpenTickets();
  const int64_t coins = anna.Balance();
  const int64_t won = DealtCoins();
  anna.Expect("RpcAsync(Ticket_RedeemPrize)");
  anna.Expect("Cannot connect to destination host");
  anna.Do("fail Ticket_RedeemPrize 1");
  anna.Tap("Scratch_game");
  anna.WaitFor("TicketPopupV2");
  anna.Step(2);
  anna.Drag("CoverFree", 100, 0);
  anna.Tap("ScratchAll");
  anna.Step(1);
  anna.Shot("/tmp/tickets_scratch_all.png");
  anna.WaitUntilGone("TicketPopupV2");
  anna.Step(2);
  EXPECT_EQ(anna.Balance(), coins) << "nothing was paid";
  EXPECT_FALSE(anna.Sees("OpenChest_game")) << "nor was a letter won";

  ScratchATicket();
  anna.Step(3);
  EXPECT_EQ(anna.Balance(), coins + won) << "the same ticket, paid once";
  EXPECT_EQ(Call("Ticket_Query", R"({})")["game"]["quantity"], Json(0));
}

// The word's chest whose answer is lost was paid all the same, which the inventory's push tells:
// with no toast and no tap refused, it stands opened, whose prizes the server keeps to itself, and
// is offered no more.
TEST_F(Tickets, ALettersChestWhoseAnswerIsLostStandsOpenedPaidOnce) {
  StartWith(1);
  OpenTickets();
  ScratchATicket();
  anna.WaitFor("OpenChest_game");
  anna.Step(2);
  const int64_t coins = anna.Balance();
  for (const char* text : {"Ticket_RedeemPrize", "Request timeout"}) anna.Expect(text);
  ASSERT_TRUE(RedeemTheChestWithItsAnswerLost(anna, "OpenChest_game", "", "Ticket_RedeemPrize"));
  anna.Shot("/tmp/tresk/build/tickets_after_lost_chest.png");
  EXPECT_EQ(anna.Balance(), coins + 2500) << "paid once";
  EXPECT_EQ(anna.LogLinesWith({"not redeemed: not redeemed"}), 0) << "a tap refused";
}

/// The word's chest, opened from the tickets' panel each time a ticket scratched there has brought
/// its one letter, with the game, the server or both killed around its redeem.
class KilledWordsChest : public Tickets {
 protected:
  int64_t Held(const std::string& currency) {
    return kills::Balance(server.DatabaseFile(), id, currency);
  }
  /// From wherever the game stands, an open chest collected, to home.
  void Home() {
    for (int tries = 0; tries < 20 && !anna.Sees("New Home/Screen"); ++tries) {
      if (anna.Sees("ChestRedeemPanel")) {
        CollectTheChest(anna);
      } else {
        anna.Back();
      }
      anna.Step(1);
    }
    anna.WaitFor("New Home");
  }

  std::string id;
};

// Paid once: by the tap around the kill, or else by the chest that the panel offers again; the
// chest paid is offered no more, and a redeem made again pays nothing.
TEST_F(KilledWordsChest, AWordsChestOpenedAroundAKillIsPaidOnce) {
  std::mt19937 random(kills::Seed());
  const int rounds = std::max(kills::Rounds() / 4, 3);
  StartWith(rounds);
  kills::ExpectTheNetworkToFail(anna);
  for (const char* text : {"Ticket_RedeemPrize", "Request timeout"}) anna.Expect(text);
  id = Call("OpenApp", "{}")["user"]["id"].AsString();
  const std::string chest = R"({"ticketType":"game","prizeType":"chest"})";
  for (int round = 0; round < rounds; ++round) {
    // A ticket scratched on the panel brings the letter.
    Home();
    OpenTickets();
    ScratchATicket();
    anna.WaitFor("OpenChest_game");
    anna.Step(2);
    ASSERT_EQ(Held("letters.TRESK_T"), 1) << "the scratch's letter";
    const kills::Instant instant = kills::DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = kills::Told(round, "the word's chest", instant, victim);
    SCOPED_TRACE(what);
    const int64_t coins = Held("coins");
    anna.Tap("OpenChest_game");
    anna.WaitFor("ChestRedeemPanel/Stage");
    anna.Step(1);
    kills::TapAroundAKill(server, anna, "ChestRedeemPanel/Stage", "Ticket_RedeemPrize", instant,
                          victim, random);
    anna.Step(victim == 1 ? 35 : 3);
    if (instant == kills::Instant::Unanswered)
      EXPECT_EQ(Held("letters.TRESK_T"), 0) << "paid with the lost answer";
    Home();
    if (Held("letters.TRESK_T") > 0) {
      // Not paid: the panel offers the chest again, which pays.
      OpenTickets();
      anna.Tap("OpenChest_game");
      OpenTheChest(anna);
      CollectTheChest(anna);
      Home();
    }
    EXPECT_EQ(Held("letters.TRESK_T"), 0);
    EXPECT_EQ(Held("coins"), coins + 2500) << "paid once";
    EXPECT_FALSE(Call("Ticket_RedeemPrize", chest)["result"].AsBool());
    OpenTickets();
    EXPECT_FALSE(anna.Sees("OpenChest_game")) << "offered again";
    EXPECT_EQ(Held("coins"), coins + 2500);
  }
}

// The scratch ends the tutorial: its balloon goes with the popup, without waiting for the step's
// save to be answered. Back at the panel later, it stays gone, also when the save's answer came
// while the player was at the hub.
TEST_F(Tickets, TheFirstTicketsBalloonStaysGoneWhenThePanelIsOpenedAgain) {
  ScratchTheFirstOfTwoTicketsAndComeBack(false);
}

TEST_F(Tickets, TheFirstTicketsBalloonGoesBeforeItsSaveIsAnsweredAndStaysGone) {
  ScratchTheFirstOfTwoTicketsAndComeBack(true);
  anna.Shot("/tmp/tickets_balloon_gone.png");
}

// An extra ticket bought on its page shows at once, ready to scratch, without leaving the panel;
// its tab, which held none, shows no count until the ticket has landed there and counts "1", and
// once it is scratched, none again.
TEST_F(Tickets, AnExtraTicketBoughtIsReadyToScratchAtOnce) {
  anna.SetWindow("450x800", "en");
  StartWith(0);
  OpenTickets();
  anna.Tap("ExtraTab");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("Scratch_extra"));
  anna.Tap("BuyExtra");
  ASSERT_TRUE(anna.SeesWithin("CGA 1 ExtraTickets", 5));
  // The flight, its landing and its count, frame by frame.
  for (int frame = 0; frame < 120; ++frame) {
    if (anna.Sees("ExtraTab/Count")) EXPECT_EQ(anna.Text("ExtraTab/Count"), "1") << frame;
    if (frame % 10 == 0) anna.Shot(Format("/tmp/tresk/build/tickets_extra_flight_{0}.png", frame));
    anna.Step(1.0 / 60);
  }
  EXPECT_FALSE(anna.Sees("CGA 1 ExtraTickets"));
  EXPECT_TRUE(anna.Sees("ExtraTab/Count"));
  EXPECT_EQ(anna.Text("ExtraTab/Count"), "1");
  anna.WaitFor("Scratch_extra");
  anna.Step(1);
  anna.Shot("/tmp/tickets_extra_bought.png");
  anna.Tap("Scratch_extra");
  anna.WaitFor("TicketPopupV2");
  anna.Step(2);
  Rub("CoverExtra");
  anna.WaitUntilGone("TicketPopupV2");
  anna.Step(2);
  EXPECT_EQ(Call("Ticket_Query", R"({})")["extra"]["quantity"], Json(0)) << "scratched";
  EXPECT_FALSE(anna.Sees("ExtraTab/Count")) << "the spend counted down to none hides the count";
  EXPECT_EQ(FlownOutOfSight(), 0);
}

// The tickets read again after the purchase come back while the ticket flies to its tab: the tab
// counts it all the same once it lands.
TEST_F(Tickets, AnExtraTicketBoughtIsCountedOnItsTabWhenItsReadingLandsDuringItsFlight) {
  StartWith(0);
  OpenTickets();
  anna.Tap("ExtraTab");
  anna.Step(1);
  anna.Do("late Ticket_Query 1");
  anna.Tap("BuyExtra");
  ASSERT_TRUE(anna.SeesWithin("CGA 1 ExtraTickets", 5));
  anna.Do("heal Ticket_Query");
  anna.WaitUntilGone("CGA 1 ExtraTickets");
  anna.Step(1);
  EXPECT_EQ(anna.Text("ExtraTab/Count"), "1");
}

}  // namespace
}  // namespace tresk
