/*
 * Plays one signed-in player through the life of scratch tickets on a test server and checks what
 * the player's balances become. The fixture writes small ticket tables before the sign-in. The
 * tests then fill balances or play matches and send the ticket calls as that player. A prize call
 * deals a ticket's prizes and a redeem pays them, so the deal has to come first. Balances read
 * before and after a call show whether a refusal or a repeat paid anything.
 */
#include <gmock/gmock.h>

#include "platform/base/format.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class Tickets : public ServerTest {
 public:
  Tickets() {
    server.WriteConfig("cheap.json", kCheapTable);
    // Every scratch gives a letter of a word of two, so that a test can complete it.
    server.WriteConfig("ticket_rules.json", R"({"type": "ticketRules", "serverOnly": true,
        "content": {"letterChance": 1, "minShare": 0.5, "tokenChance": 0,
        "chests": {"game": [{"type": "Coins", "value": 2500}],
                   "extra": [{"type": "Tokens", "value": 30}]}}})");
    // The most a game ticket pays is 500 coins and minShare above is 0.5, which is where the 250
    // to 500 range checked on a dealt ticket comes from.
    server.WriteConfig("tickets.json", R"({"type": "tickets", "name": "default", "content": {
        "matchesForGameTicket": 3, "gameTicketWonAfterXMatches": 1, "maxFreeTickets": 2,
        "letters": {"game": ["currency.letters.G_A", "currency.letters.G_B"],
                    "extra": ["currency.letters.X_A"]},
        "maxPrizes": [{"league": 0, "prizes": {"game": {"coins": 500, "tokens": 2},
                                               "extra": {"coins": 1500, "tokens": 6}}}]}})");
  }

  void SetUp() override {
    ServerTest::SetUp();
    anna = SignIn("anna");
  }

  // This hides the base's Give, which takes a user, so the base version has to be named with its
  // class here and in Balance.
  void Give(const std::string& currency, int64_t amount) {
    ServerTest::Give(anna, currency, amount);
  }
  int64_t Balance(const std::string& currency) { return ServerTest::Balance(anna, currency); }
  Json GetPrizes(const std::string& type) {
    return Rpc(anna, "Ticket_GetPrizes", Json::Object({{"ticketType", type}}).ToString());
  }
  Json Redeem(const std::string& type, const std::string& prizeType = "scratch") {
    return Rpc(anna, "Ticket_RedeemPrize",
               Json::Object({{"ticketType", type}, {"prizeType", prizeType}}).ToString());
  }
  // Takes a whole payload, so a test can send a ticketType that is not a string, and returns the
  // status in place of the answer.
  int Status(const std::string& id, const Json& payload) {
    return RpcStatus(anna, id, payload.ToString());
  }
  // The number keeps match ids apart: 0 plays m0, 1 plays m1. A failed ASSERT_TRUE leaves this
  // helper, not the test that called it.
  void PlayMatch(int number) {
    ASSERT_TRUE(StartMatch(anna, "Cheap", Format("m{0}", number)));
    EndMatch(anna, "Cheap", Format("m{0}", number), 1);
  }

  Ref<TestUser> anna;
};
TRESK_OVER_BOTH_TRANSPORTS(Tickets);

// Sums the Coins entries and skips tokens and letters; a list without coins gives 0.
int64_t Coins(const Json& prizes) {
  int64_t coins = 0;
  for (const Json& prize : prizes.Items()) {
    if (prize["type"].AsString() == "Coins") coins += prize["value"].AsInt64();
  }
  return coins;
}

TEST_P(Tickets, EveryThirdMatchPaysAGameTicketUpToTheMostHeld) {
  Give("coins", 100000);
  // Nine matches at three a ticket would pay three tickets, so the cap of two is really reached.
  for (int match = 0; match < 9; ++match) {
    PlayMatch(match);
    if (match == 1) EXPECT_EQ(Balance("partial.tickets.game"), 2);
    // The third match turns the partial count of 2 into a whole ticket and sets it back to 0.
    if (match == 2) {
      EXPECT_EQ(Balance("tickets.game"), 1);
      EXPECT_EQ(Balance("partial.tickets.game"), 0);
    }
  }
  EXPECT_EQ(Balance("tickets.game"), 2) << "no more than maxFreeTickets";
  const Json query = Rpc(anna, "Ticket_Query");
  EXPECT_EQ(query["game"]["quantity"], Json(2));
  EXPECT_EQ(query["game"]["league"][0]["qty"], Json(2));
  EXPECT_EQ(query["extra"]["quantity"], Json(0));
  EXPECT_EQ(query["specialTickets"], Json::Array());
  EXPECT_EQ(query["gameTickets"], Json::Object());
  EXPECT_EQ(query["dirty"], Json(true));
}

TEST_P(Tickets, ATicketShowsTheSamePrizesUntilItsRedeemPaysThemOnceWithALetter) {
  Give("tickets.game", 2);
  // Read as a starting point, so the checks below don't depend on what a new player owns.
  const int64_t coins = Balance("coins");
  const Json first = GetPrizes("game");
  ASSERT_EQ(first["result"], Json(true));
  const int64_t won = Coins(first["prizes"]);
  EXPECT_GE(won, 250);
  EXPECT_LE(won, 500);
  EXPECT_EQ(GetPrizes("game")["prizes"], first["prizes"]) << "dealt once";
  EXPECT_EQ(Rpc(anna, "Ticket_Query")["game"]["currentTicket"], first["prizes"]);

  const Json redeemed = Redeem("game");
  ASSERT_EQ(redeemed["result"], Json(true));
  EXPECT_EQ(Balance("coins"), coins + won);
  EXPECT_EQ(Balance("tickets.game"), 1);
  // With letterChance 1 a letter is sure to come, as the last prize. Its shortCode, put after
  // "letters.", names the balance that it raised.
  const Json& letter = redeemed["prizes"].Items().Last();
  EXPECT_EQ(letter["type"], Json("GenericVirtualGood"));
  EXPECT_EQ(letter["prefabName"], Json("ticket_game_letter"));
  EXPECT_EQ(Balance("letters." + letter["shortCode"].AsString()), 1);
  EXPECT_EQ(Rpc(anna, "Ticket_Query")["game"]["currentTicket"], Json::Array());

  // The second ticket is a new deal, and its letter the one still missing.
  GetPrizes("game");
  Redeem("game");
  // Which letter comes first doesn't matter: after two redeems both stand at 1, so neither was
  // given twice.
  EXPECT_EQ(Balance("letters.G_A"), 1);
  EXPECT_EQ(Balance("letters.G_B"), 1);
  EXPECT_EQ(Balance("tickets.game"), 0);
}

TEST_P(Tickets, AHostileClientIsPaidNothingItCannotShow) {
  // A redeem without a dealt ticket, and a deal without a ticket held.
  EXPECT_EQ(Redeem("game")["result"], Json(false));
  EXPECT_EQ(GetPrizes("game")["result"], Json(false));
  Give("tickets.game", 1);
  const int64_t coins = Balance("coins");
  GetPrizes("game");
  // Another kind's ticket: the dealt game ticket does not pay as an extra one.
  EXPECT_EQ(Redeem("extra")["result"], Json(false));
  // A kind that exists but has no dealt ticket is answered with result false; an unknown kind such
  // as "gold" below gets status 400.
  EXPECT_EQ(Redeem("special_aycw")["result"], Json(false));
  // A double redeem pays once.
  EXPECT_EQ(Redeem("game")["result"], Json(true));
  const int64_t paid = Balance("coins");
  EXPECT_GT(paid, coins);
  EXPECT_EQ(Redeem("game")["result"], Json(false));
  EXPECT_EQ(Balance("coins"), paid);
  // A chest of letters not all won, and the kinds and prizes that do not exist.
  EXPECT_EQ(Redeem("game", "chest")["result"], Json(false));
  EXPECT_EQ(Balance("coins"), paid);
  EXPECT_EQ(Status("Ticket_RedeemPrize",
                   Json::Object({{"ticketType", "game"}, {"prizeType", "everything"}})),
            400);
  EXPECT_EQ(Status("Ticket_GetPrizes", Json::Object({{"ticketType", "gold"}})), 400);
  EXPECT_EQ(Status("Ticket_GetPrizes", Json::Object({{"ticketType", 7}})), 400);
}

TEST_P(Tickets, TheWholeWordPaysItsChestOnceAndTheLettersGoBack) {
  // Two letters go in and none are left after the chest, so a chest that took just one would fail
  // here.
  Give("letters.X_A", 2);
  const int64_t tokens = Balance("tokens");
  const Json chest = Redeem("extra", "chest");
  ASSERT_EQ(chest["result"], Json(true));
  EXPECT_EQ(chest["prizes"], Json::Parse(R"([{"type": "Tokens", "value": 30}])"));
  EXPECT_EQ(Balance("tokens"), tokens + 30);
  EXPECT_EQ(Balance("letters.X_A"), 0);
  EXPECT_EQ(Redeem("extra", "chest")["result"], Json(false));
  EXPECT_EQ(Balance("tokens"), tokens + 30);
  // The game word's letters are another chest's.
  Give("letters.G_A", 1);
  // G_A is one of the game word's two letters; without G_B the chest stays shut.
  EXPECT_EQ(Redeem("game", "chest")["result"], Json(false));
}

TEST_P(Tickets, AnExtraTicketIsBoughtForTokens) {
  // Tops the balance up to exactly 12, so the 2 left at the end show a price of 10.
  Give("tokens", 12 - Balance("tokens"));
  ASSERT_TRUE(Buy(anna, "extra_ticket_1"));
  EXPECT_EQ(Balance("tickets.extra"), 1);
  EXPECT_EQ(Balance("tokens"), 2);
}

}  // namespace
}  // namespace tresk::server
