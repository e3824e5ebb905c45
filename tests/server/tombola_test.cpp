/*
 * Checks the tombola from the dealing of a card to the payment of its prizes. A play call before a
 * slot starts buys a seat; the same call after the start answers the slot's draw, and a redeem
 * then pays it. The tests therefore steer the server's clock, mostly by jumping to the start time
 * named in a seat. They recompute rows, winners and shares from the answer itself and compare them
 * with the server's figures and balances. Card dealing is tested directly, without a server.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "server/tombola/draw.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// The balance that holds token cards. Play calls name the card type "tombola_tokenCard" instead,
// so the two strings are not interchangeable.
constexpr char kTokenCard[] = "tombola.tokenCard";

// How many marked numbers win the prize. The draw test counts them in the best single row, or over
// the whole card when the target is 15 or more.
int RowTarget(const Json& prize) { return static_cast<int>(prize["target"].AsInt64()); }

// Holds one signed-in player, anna, whom the short helpers act for; tests with more players pass
// the user themselves.
class Tombola : public ServerTest {
 public:
  Tombola() { server.WriteConfig("cheap.json", kCheapTable); }

  void SetUp() override {
    ServerTest::SetUp();
    anna = SignIn("anna");
  }

  void Give(const std::string& currency, int64_t amount) {
    ServerTest::Give(anna, currency, amount);
  }
  // Writes the count straight to the database, so a test can stand one short of the target without
  // playing draws. A new row starts with 0 matches played; an existing row keeps its played count,
  // as the conflict clause changes golden alone.
  void SetGolden(int64_t golden) {
    server.Run(anna->Id(), [&](Call& call) {
      call.Db().Execute(
          "INSERT INTO tombola_status(user_id, played, golden) VALUES(?, 0, ?) ON "
          "CONFLICT(user_id) DO UPDATE SET golden = excluded.golden",
          call.UserId(), golden);
    });
  }
  // Takes the payload as Json so that quantities and types of the wrong kind can be sent, which
  // Play's typed parameters rule out.
  int Status(const std::string& id, const Json& payload) {
    return RpcStatus(anna, id, payload.ToString());
  }
  // Whether this buys a seat or answers a draw depends on the clock and on the seat the user
  // holds, not on the arguments alone.
  Json Play(const Ref<TestUser>& user, const std::string& cardType, int quantity) {
    return Rpc(user, "Tombola_Play",
               Json::Object({{"cardType", cardType}, {"quantity", quantity}}).ToString());
  }
  Json Play(const std::string& cardType, int quantity) { return Play(anna, cardType, quantity); }
  /// Moves the clock to the start of the slot that a seat was bought in.
  static void JumpTo(const Json& seat) {
    // Jump takes a span, so the time left until the start is passed: at 12:02 with a seat for
    // 12:05 that is three minutes. The argument must be a whole play answer, with matchData inside
    // it.
    Clock::Jump(
        DateTime::Parse(seat["matchData"]["startTime"].AsString(), DateStyle::RoundtripKind) -
        DateTime::UtcNow());
  }
  /// A seat in the next slot, then that slot's draw once it starts.
  Json Draw(const std::string& cardType, int quantity) {
    // The first play pays for the seat and the second is answered with its draw at no further
    // charge. If an unredeemed draw is still under way, the first play answers that one instead,
    // so callers move the clock on between draws.
    JumpTo(Play(cardType, quantity));
    return Play(cardType, quantity);
  }
  // The start time is all that names a draw; the server looks it up among the caller's own seats.
  Json Redeem(const std::string& startTime) {
    return Rpc(anna, "Tombola_Redeem", Json::Object({{"startTimeAt", startTime}}).ToString());
  }
  int64_t Balance(const std::string& currency) { return ServerTest::Balance(anna, currency); }

  Ref<TestUser> anna;
};
TRESK_OVER_BOTH_TRANSPORTS(Tombola);

/// The rows of a card, as the game reads them: a new row where the column goes down.
std::vector<std::vector<int>> RowsOf(const std::vector<int>& card) {
  // Starting with one row gives the first number somewhere to go; an empty card gives one empty
  // row.
  std::vector<std::vector<int>> rows(1);
  for (size_t i = 0; i < card.size(); ++i) {
    // A card whose columns run 0 2 4 6 8 1 3 5 7 8 splits where 8 is followed by 1. A row that
    // began in a higher column than the one before it ended in would merge with it, which is why
    // the dealing test counts the rows.
    if (i > 0 && tombola::ColumnOf(card[i]) < tombola::ColumnOf(card[i - 1])) rows.emplace_back();
    rows.back().push_back(card[i]);
  }
  return rows;
}

TEST(TombolaCards, EveryCardHasThreeRowsOfFiveInRisingColumnsThatTheGameCanTellApart) {
  // The fixed seed makes the 500 deals the same on each run, so a failure can be repeated.
  Random random(7);
  for (int deal = 0; deal < 500; ++deal) {
    const tombola::Card card = tombola::DealCard(random);
    const std::vector<int> numbers(card.begin(), card.end());
    const auto rows = RowsOf(numbers);
    // Fewer than three rows would mean that two of them ran together in RowsOf, and a player would
    // see a wrong card.
    ASSERT_EQ(rows.size(), 3u);
    // Cleared for each deal: a number may not repeat within a card, but may come back on another.
    std::set<int> seen;
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 5u);
      for (size_t i = 1; i < row.size(); ++i)
        EXPECT_LT(tombola::ColumnOf(row[i - 1]), tombola::ColumnOf(row[i]));
      for (const int n : row) {
        EXPECT_TRUE(n >= 1 && n <= 90);
        EXPECT_TRUE(seen.insert(n).second) << n;
      }
    }
  }
}

TEST_P(Tombola, ADrawTakesTheCardsAndTellsEveryNumberPrizeAndWinnerOnce) {
  Give(kTokenCard, 3);
  const Json answer = Draw("tombola_tokenCard", 2);
  // Three cards less the two played. Draw sends the play twice, so this also shows that the second
  // call charged nothing.
  EXPECT_EQ(Balance(kTokenCard), 1);
  const Json& match = answer["matchData"];

  // Two cards of fifteen, with their golden cells.
  ASSERT_EQ(match["cards"].Items().size(), 30u);
  ASSERT_EQ(match["golden"].Items().size(), 30u);
  std::vector<std::vector<int>> cards(2);
  // The cards come as one flat list: places 0 to 14 are the first card and 15 to 29 the second.
  for (size_t i = 0; i < 30; ++i) cards[i / 15].push_back(match["cards"][i].AsInt());
  for (const auto& card : cards) EXPECT_EQ(RowsOf(card).size(), 3u);

  // The players, the bots and the cards add up.
  const int64_t players = match["players"].AsInt64();
  EXPECT_GE(players, 41);
  EXPECT_LE(players, 121);
  // Anna is the only person in this slot, so the range above means 40 to 120 bots.
  EXPECT_EQ(match["bots"].AsInt64(), players - 1);
  EXPECT_GE(match["totalCards"].AsInt64(), 2);

  // The prizes in their order, each won by exactly one number, the tombola by the last.
  const auto& prizes = match["prizes"].Items();
  std::vector<std::string> names;
  for (const Json& prize : prizes) names.push_back(prize["name"].AsString());
  EXPECT_THAT(names, testing::ElementsAre("ambo", "terno", "quaterna", "cinquina", "tombola"));
  const auto& extractions = match["extraction"].Items();
  std::set<int> drawn;
  std::set<std::string> featured;
  // Gathered first because the loop below checks that the winners and top players of each number
  // are found among these players.
  for (const Json& player : match["featuredPlayers"].Items())
    featured.insert(player["id"].AsString());
  EXPECT_TRUE(featured.contains(anna->Id()));
  // The next prize still to be won. It moves on by one at each extraction flagged with winners,
  // which ties the order of prizes to the order of numbers.
  size_t prize = 0;
  std::vector<int> marks;
  for (size_t e = 0; e < extractions.size(); ++e) {
    const Json& extraction = extractions[e];
    const int number = extraction["number"].AsInt();
    EXPECT_TRUE(drawn.insert(number).second) << number;
    for (const Json& top : extraction["topPlayers"].Items())
      EXPECT_TRUE(featured.contains(top["player"].AsString()));
    // Marked before the winners are worked out, since the number just drawn is the one that may
    // complete a row.
    marks.push_back(number);
    // Here winners is a flag; the ids of those who won stand in the prize itself.
    if (!extraction["winners"].AsBool()) continue;
    ASSERT_LT(prize, prizes.size());
    const Json& won = prizes[prize];
    std::set<std::string> winners;
    for (const Json& id : won["winners"].Items()) {
      EXPECT_TRUE(featured.contains(id.AsString()));
      winners.insert(id.AsString());
    }
    EXPECT_FALSE(winners.empty());
    // Anna wins exactly when a card of hers reaches the target with this number.
    const int target = RowTarget(won);
    bool reached = false;
    for (const auto& card : cards) {
      int best = 0;
      int total = 0;
      for (const auto& row : RowsOf(card)) {
        const int in = static_cast<int>(std::count_if(row.begin(), row.end(), [&](int n) {
          return std::find(marks.begin(), marks.end(), n) != marks.end();
        }));
        best = std::max(best, in);
        total += in;
      }
      reached = reached || (target >= 15 ? total : best) >= target;
    }
    EXPECT_EQ(winners.contains(anna->Id()), reached) << won["name"].AsString();
    EXPECT_EQ(won["multiplier"].AsDouble() > 0, reached);
    // The winners split a prize evenly: with four of them Anna's multiplier is 0.25. It counts
    // winners, not winning cards, as the ids are gathered in a set.
    if (reached) EXPECT_DOUBLE_EQ(won["multiplier"].AsDouble(), 1.0 / winners.size());
    // The draw must stop at the number that wins the last prize; an extraction after it fails
    // here.
    if (++prize == prizes.size()) EXPECT_EQ(e, extractions.size() - 1);
  }
  // Catches a draw that ends with prizes unwon, which the loop alone would let through.
  EXPECT_EQ(prize, prizes.size());

  // The golden numbers gained are the golden cells drawn.
  int golden = 0;
  // Golden flags run parallel to the cards, so place 17 of one belongs to place 17 of the other.
  for (size_t i = 0; i < 30; ++i) {
    if (match["golden"][i].AsInt() == 1 && drawn.contains(match["cards"][i].AsInt())) ++golden;
  }
  EXPECT_EQ(match["totalGolden"].AsInt64(), golden);
}

TEST_P(Tombola, ARedeemPaysTheSharesOnceAndAddsTheGoldenNumbers) {
  Give(kTokenCard, 6);
  // A draw that Anna wins something of, so that the redeem pays.
  Json match;
  // No single draw is sure to win, so up to twenty are tried with six cards each. If none wins,
  // the check that coins is above 0 fails instead of passing on an empty payment.
  for (int attempt = 0; attempt < 20; ++attempt) {
    match = Draw("tombola_tokenCard", 6)["matchData"];
    const auto& prizes = match["prizes"].Items();
    if (std::any_of(prizes.begin(), prizes.end(),
                    [](const Json& p) { return p["multiplier"].AsDouble() > 0; }))
      break;
    // Slots are five minutes apart. Without this jump the next Draw would be answered with the
    // same unredeemed draw again.
    Clock::Jump(TimeSpan::FromMinutes(5));
    Give(kTokenCard, 6);
  }
  int64_t coins = 0;
  int64_t tokens = 0;
  for (const Json& prize : match["prizes"].Items()) {
    for (const Json& amount : prize["prizes"].Items()) {
      // Each amount is rounded by itself before it is added. With a multiplier of one third, two
      // amounts of 500 give 167 and 167, together 334, where rounding their sum would give 333.
      // Prizes not won have a multiplier of 0 and add nothing.
      const int64_t value =
          RoundToInt64(prize["multiplier"].AsDouble() * amount["value"].AsInt64());
      (amount["type"].AsString() == "Coins" ? coins : tokens) += value;
    }
  }
  ASSERT_GT(coins, 0);
  const int64_t coinsBefore = Balance("coins");
  const int64_t tokensBefore = Balance("tokens");
  const std::string start = match["startTime"].AsString();
  // A draw whose answer was lost is told by the status until it is redeemed.
  const Json unredeemed = Rpc(anna, "Tombola_GetStatus")["unredeemed"];
  EXPECT_EQ(unredeemed["startTime"], Json(start));
  EXPECT_EQ(unredeemed["coins"], Json(coins));
  EXPECT_EQ(unredeemed["golden"], match["totalGolden"]);

  // Another player who names her draw is paid nothing, and leaves it hers.
  const auto bob = SignIn("bob");
  const int64_t bobCoins = ServerTest::Balance(bob, "coins");
  EXPECT_EQ(
      Rpc(bob, "Tombola_Redeem", Json::Object({{"startTimeAt", start}}).ToString())["Redeemed"],
      Json(false));
  EXPECT_EQ(ServerTest::Balance(bob, "coins"), bobCoins);

  const Json paid = Redeem(start);
  EXPECT_EQ(paid["Redeemed"], Json(true));
  EXPECT_EQ(Balance("coins"), coinsBefore + coins);
  EXPECT_EQ(Balance("tokens"), tokensBefore + tokens);
  const Json status = Rpc(anna, "Tombola_GetStatus");
  // Equal to this draw's golden numbers alone: those of earlier attempts were never redeemed, so
  // they were not added.
  EXPECT_EQ(status["golden"], match["totalGolden"]);
  EXPECT_EQ(status["config"]["goldenNumbers"]["target"], Json(30));
  EXPECT_NE(status["unredeemed"]["startTime"], Json(start)) << "an older unwon draw at most";

  EXPECT_EQ(Redeem(start)["Redeemed"], Json(false));
  // A well-formed time at which she holds no seat is answered like a repeat, with false and not an
  // error status.
  EXPECT_EQ(Redeem("2030-01-01T00:00:00.000Z")["Redeemed"], Json(false));
  EXPECT_EQ(Balance("coins"), coinsBefore + coins);
  EXPECT_EQ(Rpc(anna, "Tombola_GetStatus")["golden"], match["totalGolden"]);
}

TEST_P(Tombola, ASeatIsBoughtOnceBeforeItsSlotWhichAnswersOneDrawToEveryCall) {
  Give(kTokenCard, 4);
  // The status names the seat that a play would answer, so that a game whose purchase answer was
  // lost learns that it was seated.
  const auto held = [&] { return Rpc(anna, "Tombola_GetStatus", "{}")["seat"]; };
  EXPECT_TRUE(held().IsNull());
  const Json seat = Play("tombola_tokenCard", 2);
  const Json named = Json::Object({{"startTime", seat["matchData"]["startTime"]},
                                   {"cardType", "tombola_tokenCard"},
                                   {"quantity", 2}});
  EXPECT_EQ(held(), named);
  const Json& bought = seat["matchData"];
  const DateTime start = DateTime::Parse(bought["startTime"].AsString(), DateStyle::RoundtripKind);
  // Slots start on whole five minutes: a seat bought at 12:02:10 is for 12:05:00. The two bounds
  // below then leave the very next slot as the one possible answer.
  EXPECT_EQ(start.Minute() % 5, 0) << bought.ToString();
  EXPECT_EQ(start.Second(), 0) << bought.ToString();
  EXPECT_GT(start, DateTime::UtcNow()) << "the next slot";
  EXPECT_LE(start, DateTime::UtcNow().AddMinutes(5));
  EXPECT_EQ(bought["cards"].Items().size(), 30u);
  EXPECT_TRUE(bought["extraction"].IsNull()) << "no number before the start";
  EXPECT_EQ(Balance(kTokenCard), 2);

  // Asked again before the start, the same seat; nothing more is taken.
  EXPECT_EQ(Play("tombola_tokenCard", 2)["matchData"], bought);
  EXPECT_EQ(Redeem(bought["startTime"].AsString())["Redeemed"], Json(false)) << "not started";
  EXPECT_EQ(Balance(kTokenCard), 2);

  // From the start, the draw of the seat's own cards, the same to a caller who comes late.
  JumpTo(seat);
  const Json draw = Play("tombola_tokenCard", 2)["matchData"];
  // Cards and golden cells are fixed when the seat is bought; the start adds the numbers but must
  // not deal again.
  EXPECT_EQ(draw["cards"], bought["cards"]);
  EXPECT_EQ(draw["golden"], bought["golden"]);
  EXPECT_EQ(draw["startTime"], bought["startTime"]);
  EXPECT_FALSE(draw["extraction"].Items().empty());
  // Three minutes stay within the slot's five, so the seat is still the one that a play answers.
  Clock::Jump(TimeSpan::FromMinutes(3));
  EXPECT_EQ(Play("tombola_tokenCard", 2)["matchData"], draw) << "a late caller";
  EXPECT_EQ(Balance(kTokenCard), 2);
  EXPECT_EQ(held(), named) << "a draw under way, not redeemed";

  // Once redeemed, a play buys a seat in the next slot.
  EXPECT_EQ(Redeem(draw["startTime"].AsString())["Redeemed"], Json(true));
  EXPECT_TRUE(held().IsNull());
  const Json next = Play("tombola_tokenCard", 1)["matchData"];
  // Compared as text, which follows the order of time because the year comes first and the fields
  // have fixed widths.
  EXPECT_GT(next["startTime"].AsString(), draw["startTime"].AsString());
  EXPECT_EQ(Balance(kTokenCard), 1);
  EXPECT_EQ(held()["startTime"], next["startTime"]);
  EXPECT_EQ(held()["quantity"], Json(1));
}

// A player holds one seat in a slot: a play of another card type answers that seat, naming its
// own type, before the start and during the draw, and charges neither type.
TEST_P(Tombola, APlayOfAnotherCardTypeInTheSlotAnswersTheSeatHeldNamingItsCards) {
  Give(kTokenCard, 4);
  Give("tombola.paidCard", 4);
  const Json seat = Play("tombola_paidCard", 3)["matchData"];
  EXPECT_EQ(seat["cardType"], Json("tombola_paidCard"));
  const Json other = Play("tombola_tokenCard", 2)["matchData"];
  EXPECT_EQ(other, seat) << "the seat held, named";
  // The seat was unwrapped above, so it is put back under matchData, where JumpTo looks for it.
  JumpTo(Json::Object({{"matchData", seat}}));
  const Json draw = Play("tombola_tokenCard", 2)["matchData"];
  EXPECT_EQ(draw["cardType"], Json("tombola_paidCard"));
  EXPECT_EQ(draw["cards"], seat["cards"]);
  // All four token cards remain, though that type was asked for twice; the three cards missing are
  // the paid ones first bought.
  EXPECT_EQ(Balance(kTokenCard), 4);
  EXPECT_EQ(Balance("tombola.paidCard"), 1);
}

/// The numbers drawn, in their order.
std::vector<int> NumbersOf(const Json& match) {
  std::vector<int> numbers;
  for (const Json& extraction : match["extraction"].Items())
    numbers.push_back(extraction["number"].AsInt());
  return numbers;
}

std::set<std::string> FeaturedOf(const Json& match) {
  std::set<std::string> ids;
  for (const Json& player : match["featuredPlayers"].Items()) ids.insert(player["id"].AsString());
  return ids;
}

TEST_P(Tombola, ThePlayersOfASlotShareOneDrawAndEachIsPaidTheirOwnCardsOnce) {
  const auto bob = SignIn("bob");
  const auto carla = SignIn("carla");
  // This list and the two after it are matched by index: hall[2] is carla, who plays three free
  // cards and whose seat is seats[2].
  const List<Ref<TestUser>> hall{anna, bob, carla};
  const List<std::pair<std::string, int>> chosen{
      {"tombola_tokenCard", 6}, {"tombola_tokenCard", 1}, {"tombola_freeCard", 3}};
  List<Json> seats;
  for (int i = 0; i < 3; ++i) {
    ServerTest::Give(hall[i],
                     chosen[i].first == "tombola_freeCard" ? "tombola.freeCard" : kTokenCard,
                     chosen[i].second);
    seats.Add(Play(hall[i], chosen[i].first, chosen[i].second));
    // The checks on a shared draw mean something only if all three sit in one slot.
    EXPECT_EQ(seats[i]["matchData"]["startTime"], seats[0]["matchData"]["startTime"]);
  }
  JumpTo(seats[0]);
  Clock::Jump(TimeSpan::FromSeconds(1));
  List<Json> draws;
  for (int i = 0; i < 3; ++i)
    draws.Add(Play(hall[i], chosen[i].first, chosen[i].second)["matchData"]);

  const std::vector<int> numbers = NumbersOf(draws[0]);
  const int64_t bots = draws[0]["bots"].AsInt64();
  for (int i = 0; i < 3; ++i) {
    const Json& draw = draws[i];
    EXPECT_EQ(NumbersOf(draw), numbers) << "one draw";
    EXPECT_EQ(draw["bots"].AsInt64(), bots);
    // Real players are counted on top of the bots, so 40 bots give 43 players.
    EXPECT_EQ(draw["players"].AsInt64(), bots + 3) << "the three and the bots";
    EXPECT_EQ(draw["totalCards"], draws[0]["totalCards"]);
    EXPECT_EQ(draw["cards"], seats[i]["matchData"]["cards"]) << "their own cards";
    const auto featured = FeaturedOf(draw);
    for (const auto& user : hall) EXPECT_TRUE(featured.contains(user->Id())) << "each sees all";
    // The same winners of each prize, and a share for exactly those among them.
    for (size_t p = 0; p < draw["prizes"].Items().size(); ++p) {
      const Json& prize = draw["prizes"][p];
      // The list of winners is the same for all callers, while the multiplier is the caller's own:
      // 0 for those not on the list.
      EXPECT_EQ(prize["winners"], draws[0]["prizes"][p]["winners"]);
      bool won = false;
      for (const Json& id : prize["winners"].Items()) won = won || id.AsString() == hall[i]->Id();
      EXPECT_EQ(prize["multiplier"].AsDouble() > 0, won);
    }
  }
  // Nothing of the draw is held but its seats: a caller minutes later is answered the same.
  Clock::Jump(TimeSpan::FromMinutes(2));
  EXPECT_EQ(Play(bob, chosen[1].first, chosen[1].second)["matchData"], draws[1]) << "late";

  // The free cards' prizes are the free cards' own.
  EXPECT_NE(draws[2]["prizes"].Items().Last()["prizes"],
            draws[0]["prizes"].Items().Last()["prizes"]);

  for (int i = 0; i < 3; ++i) {
    // Read just before this player's redeem, so the difference is that payment alone.
    const int64_t coins = ServerTest::Balance(hall[i], "coins");
    int64_t won = 0;
    for (const Json& prize : draws[i]["prizes"].Items()) {
      for (const Json& amount : prize["prizes"].Items()) {
        if (amount["type"].AsString() == "Coins")
          won += RoundToInt64(prize["multiplier"].AsDouble() * amount["value"].AsInt64());
      }
    }
    const Json redeem = Json::Object({{"startTimeAt", draws[i]["startTime"]}});
    // True is expected even where won is 0: a draw that won nothing can still be redeemed, once.
    EXPECT_EQ(Rpc(hall[i], "Tombola_Redeem", redeem.ToString())["Redeemed"], Json(true));
    EXPECT_EQ(Rpc(hall[i], "Tombola_Redeem", redeem.ToString())["Redeemed"], Json(false));
    EXPECT_EQ(ServerTest::Balance(hall[i], "coins"), coins + won) << "paid once";
  }
}

TEST_P(Tombola, NoDrawForAPlayerWithoutASeatNorForASlotNotStartedOrLongPast) {
  Give(kTokenCard, 2);
  const Json seat = Play("tombola_tokenCard", 2);
  const std::string start = seat["matchData"]["startTime"].AsString();
  JumpTo(seat);
  // Asking for the draw here makes sure that the slot has been played before Bob comes to it.
  const Json draw = Play("tombola_tokenCard", 2)["matchData"];
  ASSERT_FALSE(draw["extraction"].Items().empty());

  // Bob holds cards but no seat in the slot: he learns none of its numbers and is paid nothing.
  const auto bob = SignIn("bob");
  const Json redeem = Json::Object({{"startTimeAt", start}});
  // The request itself is valid, so the lack of a card gives 409, the conflict status, and not the
  // 400 of a malformed one.
  EXPECT_EQ(
      RpcStatus(bob, "Tombola_Play",
                Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", 1}}).ToString()),
      409)
      << "no cards";
  ServerTest::Give(bob, kTokenCard, 1);
  // The same request now succeeds, but the running slot is closed to him, so his card buys the
  // slot after it.
  const Json late = Play(bob, "tombola_tokenCard", 1)["matchData"];
  EXPECT_TRUE(late["extraction"].IsNull());
  EXPECT_GT(late["startTime"].AsString(), start) << "a seat in the next slot";
  const int64_t coins = ServerTest::Balance(bob, "coins");
  EXPECT_EQ(Rpc(bob, "Tombola_Redeem", redeem.ToString())["Redeemed"], Json(false));
  EXPECT_EQ(Rpc(bob, "Tombola_Redeem",
                Json::Object({{"startTimeAt", late["startTime"]}}).ToString())["Redeemed"],
            Json(false))
      << "a slot not started pays nothing";
  EXPECT_EQ(ServerTest::Balance(bob, "coins"), coins);

  // Long after her slot, Anna's play is a new seat, not that draw; its winnings still wait.
  Clock::Jump(TimeSpan::FromMinutes(20));
  Give(kTokenCard, 1);
  const Json later = Play("tombola_tokenCard", 1)["matchData"];
  EXPECT_TRUE(later["extraction"].IsNull());
  EXPECT_NE(later["startTime"], Json(start));
  EXPECT_EQ(Balance(kTokenCard), 0);

  // Bob's seat, whose draw he never asked for, was played and waits to be redeemed.
  const Json unredeemed = Rpc(bob, "Tombola_GetStatus")["unredeemed"];
  EXPECT_EQ(unredeemed["startTime"], late["startTime"]);
}

TEST_P(Tombola, ASlotOnceDrawnSeatsNoOneMoreWhereverTheClockGoes) {
  Give(kTokenCard, 1);
  const Json seat = Play("tombola_tokenCard", 1);
  JumpTo(seat);
  const Json draw = Play("tombola_tokenCard", 1)["matchData"];
  ASSERT_FALSE(draw["extraction"].Items().empty());

  // The clock set back before the slot: Bob is refused its seat and keeps his card.
  Clock::SetUtcTicks(DateTime::UtcNow().AddSeconds(-30).Ticks());
  const auto bob = SignIn("bob");
  ServerTest::Give(bob, kTokenCard, 1);
  EXPECT_EQ(
      RpcStatus(bob, "Tombola_Play",
                Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", 1}}).ToString()),
      409);
  EXPECT_EQ(ServerTest::Balance(bob, kTokenCard), 1);
  JumpTo(seat);
  // Equality of the whole answer shows that Bob's refused play left no trace in the players, cards
  // or winners.
  EXPECT_EQ(Play("tombola_tokenCard", 1)["matchData"], draw) << "the draw Anna was played";
}

TEST_P(Tombola, RefusesCardsItDoesNotHoldTypesItDoesNotKnowAndCountsOutOfBounds) {
  Give(kTokenCard, 10);
  Give("tombola.freeCard", 3);
  // Both fields are Json so that one table can hold numbers, strings, fractions and null. The
  // limits lie just below the refused counts: six token cards, as 7 is refused, and three free
  // ones, as 4 is. The last row is a valid request without the cards to pay for it, hence 409.
  const struct {
    Json cardType;
    Json quantity;
    int status;
  } cases[] = {
      {"tombola_tokenCard", 7, 400},
      {"tombola_tokenCard", 0, 400},
      {"tombola_tokenCard", -1, 400},
      {"tombola_tokenCard", "2", 400},
      {"tombola_tokenCard", 1.5, 400},
      {"tombola_tokenCard", Json(), 400},
      {"tombola_freeCard", 4, 400},
      {"tombola_goldCard", 1, 400},
      {3, 1, 400},
      {"tombola_paidCard", 1, 409},
  };
  for (const auto& each : cases) {
    const Json request = Json::Object({{"cardType", each.cardType}, {"quantity", each.quantity}});
    EXPECT_EQ(Status("Tombola_Play", request), each.status) << request.ToString();
  }
  // Checked after all the cases, so a charge made by any refused play would show.
  EXPECT_EQ(Balance(kTokenCard), 10);
  EXPECT_EQ(Balance("tombola.freeCard"), 3);
  // Null, a number and an overlong string are malformed and get 400, unlike an unknown but
  // well-formed time, which is answered with Redeemed false.
  for (const Json& start : {Json(), Json(3), Json(std::string(1000, '2'))})
    EXPECT_EQ(Status("Tombola_Redeem", Json::Object({{"startTimeAt", start}})), 400);
}

TEST_P(Tombola, TheGoldenNumbersPayTheirChestAtTheTargetAndStartAgain) {
  const auto redeem = [&] {
    return Rpc(anna, "RedeemReward",
               Json::Object({{"reward", "TombolaGoldenNumbersReward"}}).ToString());
  };
  // 29 is one short of the target of 30, so this and the next call check the limit from both
  // sides.
  SetGolden(29);
  EXPECT_EQ(redeem()["Redeemed"], Json(false));
  SetGolden(30);
  const int64_t coins = Balance("coins");
  const Json answer = redeem();
  EXPECT_EQ(answer["Redeemed"], Json(true));
  EXPECT_EQ(answer["Data"], Json::Parse(R"([{"type": "Coins", "value": 2000},
                                            {"type": "Tokens", "value": 5}])"));
  EXPECT_EQ(Balance("coins"), coins + 2000);
  EXPECT_EQ(Rpc(anna, "Tombola_GetStatus")["golden"], Json(0));
  // The chest set the count back to 0, so a second redeem finds the target unmet and pays nothing.
  EXPECT_EQ(redeem()["Redeemed"], Json(false));
  EXPECT_EQ(Balance("coins"), coins + 2000);

  SetGolden(12);
  const Json hub = Rpc(anna, "Minigames_GetStatus");
  // Counts the tombola's cells, because the checks inside the loop would pass unnoticed if the
  // list held none.
  int cells = 0;
  for (const Json& cell : hub["status"].Items()) {
    if (cell["id"] != Json("tombola")) continue;
    ++cells;
    EXPECT_EQ(cell["targetValue"], Json(30));
    EXPECT_EQ(cell["currentValue"], Json(12));
  }
  EXPECT_EQ(cells, 1);
}

TEST_P(Tombola, EveryFifthMatchPaysAFreeCardWhileFewerThanThreeAreHeld) {
  Give("coins", 100000);
  // Twenty matches at five a card would pay four, one more than the three that may be held.
  for (int match = 0; match < 20; ++match) {
    ASSERT_TRUE(StartMatch(anna, "Cheap", Format("m{0}", match)));
    EndMatch(anna, "Cheap", Format("m{0}", match), 1);
    if (match == 4) EXPECT_EQ(Balance("tombola.freeCard"), 1);
    // Match 6 is the seventh played: five went into the first card, which leaves 2 counted toward
    // the next.
    if (match == 6) EXPECT_EQ(Rpc(anna, "Tombola_GetStatus")["played"], Json(2));
  }
  EXPECT_EQ(Balance("tombola.freeCard"), 3);
}

TEST_P(Tombola, ATokenCardIsBoughtForFiveTokensInTheTombolasContainer) {
  // Brings the balance to exactly 7, enough for one card at 5 but not for two: 2 are left, and the
  // second purchase must fail without adding a card.
  Give("tokens", 7 - Balance("tokens"));
  const Json containers =
      Rpc(anna, "Purchasing_GetActiveContainers",
          R"({"platform": "android", "tags": ["Tombola"], "includeExpired": true,
                                  "nextScheduling": "0h"})");
  ASSERT_EQ(containers["containers"].Items().size(), 1u);
  std::vector<std::string> ids;
  for (const Json& item : containers["containers"][0]["purchasables"].Items())
    ids.push_back(item["id"].AsString());
  // ElementsAre also checks the order, so moving an item within the container fails this test.
  EXPECT_THAT(ids, testing::ElementsAre("tombola_tokenCard", "tombola_paidCard", "extra_ticket_1"));
  const auto buy = [&] { return Buy(anna, "tombola_tokenCard"); };
  EXPECT_TRUE(buy());
  EXPECT_EQ(Balance(kTokenCard), 1);
  EXPECT_EQ(Balance("tokens"), 2);
  EXPECT_FALSE(buy());
  EXPECT_EQ(Balance(kTokenCard), 1);
}

}  // namespace
}  // namespace tresk::server
