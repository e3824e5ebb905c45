/*
 * Replays a whole draw from stored seats instead of saving it: PlaySlot reads the slot's rows,
 * seeds a generator from the start time and hands players and bots to PlayDraw. ResultOf then
 * works out one seat's shares, which MatchFor turns into the answer and Settle writes to
 * tombola_draws. Play calls these for a slot under way, and otherwise finds or buys a seat in the
 * next one through BuySeat. Because each request repeats the draw, the seat rows, the seed and the
 * order of random calls must stay fixed once a slot has started.
 */
#include "server/tombola/hall.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/ordered_map.h"
#include "platform/base/random.h"
#include "rules/config/tombola_rules.h"
#include "server/bots/server_bots.h"
#include "server/core/call.h"
#include "server/core/refusals.h"
#include "server/core/request_numbers.h"
#include "server/multiplayer/settings.h"
#include "server/players/player.h"
#include "server/tombola/draw.h"

namespace tresk::server::tombola {
namespace {

using rules::TombolaRules;
using PrizeKind = rules::TombolaPrizeKind;
// A start time in this format is the slot's key in both tables and the text its seed is made from,
// so another format would lose the stored seats and change their draws.
constexpr std::string_view kStartFormat = TombolaRules::kStartFormat;

// Changing these bounds, or the levels below, changes the replay of slots that are already sold or
// settled.
constexpr int kMinBots = 40;
constexpr int kMaxBots = 120;
constexpr int kTopPlayers = 3;
/// Golden cells on each card.
constexpr int kGoldenPerCard = 2;
// Seats store their cards as one flat list, so this size is also what splits a stored row back
// into cards.
constexpr int kCardSize = 15;
/// The bots of a slot stand near these levels.
constexpr int kBotsLevelLow = 3;
constexpr int kBotsLevelHigh = 25;

/// A stable seed of a text: the same on every server and after every restart.
uint64_t SeedOf(std::string_view text, uint64_t salt) {
  // This is 64-bit FNV-1a with the salt mixed into its starting value; a salt of 0 leaves the
  // plain hash. The unsigned multiplication wraps around, and reading the bytes as unsigned char
  // keeps non-ASCII text from being sign-extended.
  uint64_t hash = 0xcbf29ce484222325ULL ^ salt;
  for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
  return hash;
}

/// A fixed deal seed makes the draws a test plays known to it.
uint64_t FixedSeed(Call& call) {
  // The step through uint32_t keeps a negative seed from filling the upper half: -1 becomes
  // 4294967295. Zero stands for no fixed seed, which BuySeat tests for.
  return static_cast<uint64_t>(static_cast<uint32_t>(call.Config<MultiplayerSettings>().dealSeed));
}

List<int> IntsOf(const Json& array) {
  List<int> values;
  for (const Json& each : array.Items()) values.Add(each.AsInt());
  return values;
}

Json JsonOf(const List<int>& values) {
  Json array = Json::Array();
  for (const int each : values) array.Add(each);
  return array;
}

/// One player's seat in a slot, as bought.
struct Seat {
  std::string userId;
  std::string cardType;
  /// The player's league when the seat was bought: it prices the prizes.
  int league = 0;
  // All the cards one after another, kCardSize numbers each; golden runs parallel to it, with 1
  // for a golden cell and 0 for another.
  List<int> numbers;
  List<int> golden;

  List<Card> Cards() const {
    List<Card> cards;
    // Thirty numbers give cards that begin at 0 and 15; a remainder too short for a card is left
    // out.
    for (int first = 0; first + kCardSize <= numbers.Count(); first += kCardSize) {
      Card card{};
      for (int i = 0; i < kCardSize; ++i) card[i] = numbers[first + i];
      cards.Add(card);
    }
    return cards;
  }
};

// Reads columns by position, so both SELECTs that feed it must keep the order user_id, card_type,
// league, cards, golden.
Seat SeatOf(const Row& row) {
  return {.userId = row[0].Text(),
          .cardType = row[1].Text(),
          .league = static_cast<int>(row[2].Int()),
          .numbers = IntsOf(Json::Parse(row[3].Text())),
          .golden = IntsOf(Json::Parse(row[4].Text()))};
}

// Sorting by seat gives PlayDraw the players in the same order on every replay.
List<Seat> SeatsOf(Call& call, const std::string& startTime) {
  List<Seat> seats;
  for (const Row& row :
       call.Db().Query("SELECT user_id, card_type, league, cards, golden FROM tombola_seats WHERE "
                       "start_time = ? ORDER BY seat",
                       startTime))
    seats.Add(SeatOf(row));
  return seats;
}

Optional<Seat> SeatIn(Call& call, const std::string& startTime) {
  const auto row = call.Db().QueryRow(
      "SELECT user_id, card_type, league, cards, golden FROM tombola_seats WHERE start_time = ? "
      "AND user_id = ?",
      startTime, call.UserId());
  if (!row) return {};
  return SeatOf(*row);
}

/// The whole draw of a slot: the players first, in the order they sat down, then its bots.
struct SlotDraw {
  std::string startTime;
  List<Seat> players;
  List<ServerBot> bots;
  int totalCards = 0;
  /// The prizes played for, by rising target: every one that a seated card type pays.
  List<PrizeKind> kinds;
  // Its winners list runs parallel to kinds: winners[i] holds the ids that won kinds[i].
  DrawOutcome outcome;
};

// The generator is used in a set order: bot count, level, then for each bot its bits, number of
// cards and cards, and last the draw itself. An added, dropped or moved call shifts everything
// after it. The players' cards come from their rows and take nothing from this generator.
SlotDraw PlaySlot(Call& call, const TombolaRules& rules, const std::string& startTime) {
  SlotDraw draw{.startTime = startTime, .players = SeatsOf(call, startTime)};
  Random random(SeedOf(startTime, FixedSeed(call)));
  List<DrawSeat> seats;
  for (const Seat& seat : draw.players) {
    seats.Add({.playerId = seat.userId, .cards = seat.Cards()});
    draw.totalCards += seats.Last().cards.Count();
  }
  const int botCount = random.Next(kMinBots, kMaxBots + 1);
  const int level = random.Next(kBotsLevelLow, kBotsLevelHigh + 1);
  List<std::string> names;
  for (int i = 0; i < botCount; ++i) {
    // Each bot is made with the names given out before it, so the list must grow inside the loop.
    draw.bots.Add(MakeBot(call, random.NextBits(), level, names));
    names.Add(draw.bots.Last().name);
    DrawSeat seat{.playerId = draw.bots.Last().id};
    // The upper bound is exclusive, so a bot plays one to six cards.
    const int cards = random.Next(1, 7);
    for (int c = 0; c < cards; ++c) seat.cards.Add(DealCard(random));
    draw.totalCards += cards;
    seats.Add(std::move(seat));
  }
  for (const PrizeKind& kind : rules::kTombolaPrizeKinds) {
    // One seated player whose card type pays a kind is enough to play for it; bots have no card
    // type and add none.
    const bool paid = draw.players.Any([&](const Seat& seat) {
      return rules.PrizesOf(seat.cardType).Any([&](const auto& p) { return p.name == kind.name; });
    });
    if (paid) draw.kinds.Add(kind);
  }
  List<DrawPrize> played;
  // Keeps the order of draw.kinds, since ResultOf uses one index for both kinds and winners.
  for (const PrizeKind& kind : draw.kinds) played.Add({std::string(kind.name), kind.target});
  draw.outcome = PlayDraw(seats, played, random, kTopPlayers);
  return draw;
}

/// What one seat makes of the draw: its prizes with their shares, and what they pay.
struct SeatResult {
  Json prizes = Json::Array();
  // Currency id to amount, holding just what this seat has won; a seat without a win leaves it
  // empty.
  OrderedMap<std::string, int64_t> pays;
  int64_t totalGolden = 0;
  /// The prize won at each extraction that won one this seat plays for, by its index.
  List<bool> wins;
};

SeatResult ResultOf(const TombolaRules& rules, const SlotDraw& draw, const Seat& seat) {
  SeatResult result;
  const auto prizes = rules.PrizesOf(seat.cardType);
  for (const auto& prize : prizes) {
    const int kind = draw.kinds.FindIndex([&](const PrizeKind& k) { return k.name == prize.name; });
    // A prize that was not played for has no winners, and so a share of 0.
    const List<std::string> winners = kind >= 0 ? draw.outcome.winners[kind] : List<std::string>();
    // Winners split a prize evenly, bots included. Contains also guards the division, because a
    // list that holds this player has at least one entry.
    const double share = winners.Contains(seat.userId) ? 1.0 / winners.Count() : 0.0;
    Json amounts = Json::Array();
    for (const auto& amount : prize.currencies) {
      // The answer shows the full amount for the seat's league, while pays takes the share. With a
      // value of 100, a multiplier of 2 and four winners, the answer says 200 with a share of
      // 0.25, and the seat is owed 50.
      const int64_t value = amount.value * rules.Multiplier(amount.Kind(), seat.league);
      amounts.Add(Json::Object({{"type", amount.type}, {"value", value}}));
      // Each amount is rounded before it is added, so several prizes in one currency add up whole
      // numbers: a third of 100 counts as 33.
      if (share > 0) result.pays[amount.CurrencyId()] += RoundToInt64(share * value);
    }
    result.prizes.Add(Json::Object({{"name", prize.name},
                                    {"multiplier", share},
                                    {"prizes", amounts},
                                    {"winners", ToJsonValue(winners)},
                                    {"target", rules::TombolaTarget(prize.name)}}));
  }
  // Counts the extractions that had winners, as the index of the kind each one settled. This
  // relies on such an extraction settling exactly one kind, in the order of draw.kinds.
  int won = 0;
  for (const auto& extraction : draw.outcome.extractions) {
    bool counts = false;
    if (extraction.winners) {
      const auto& kind = draw.kinds[won++];
      // A kind won in the hall that this seat's card type does not pay is reported as false,
      // though the index has still moved on.
      counts = prizes.Any([&](const auto& p) { return p.name == kind.name; });
    }
    result.wins.Add(counts);
  }
  const List<int> drawn = draw.outcome.extractions.Select([](const auto& e) { return e.number; });
  // Golden cells are counted cell by cell, so a number that is golden on two of the player's cards
  // counts twice once drawn.
  for (int i = 0; i < seat.numbers.Count() && i < seat.golden.Count(); ++i) {
    if (seat.golden[i] == 1 && drawn.Contains(seat.numbers[i])) ++result.totalGolden;
  }
  return result;
}

// Gives a bot the same four fields as a player's profile below, so the answer does not mix two
// shapes.
Json Featured(const ServerBot& bot) {
  return Json::Object(
      {{"id", bot.id}, {"name", bot.name}, {"avatarUrl", bot.picture}, {"lvl", bot.level}});
}

Json Featured(Call& call, const std::string& userId) {
  const Json profile = Player(call, userId).PublicProfile();
  return Json::Object({{"id", userId},
                       {"name", profile["name"]},
                       {"avatarUrl", profile["avatarUrl"]},
                       {"lvl", profile["lvl"]}});
}

/// The draw as the seat's player sees it: their cards and prizes among everyone seated.
Json MatchFor(Call& call, const TombolaRules& rules, const SlotDraw& draw, const Seat& seat) {
  const SeatResult result = ResultOf(rules, draw, seat);
  // Collects the ids the answer has to describe. Every player is in it from the start; a bot joins
  // by reaching an extraction's top players or by winning a prize.
  List<std::string> shown;
  for (const Seat& each : draw.players) shown.Add(each.userId);
  Json extractions = Json::Array();
  for (int e = 0; e < draw.outcome.extractions.Count(); ++e) {
    const auto& extraction = draw.outcome.extractions[e];
    Json top = Json::Array();
    for (const auto& entry : extraction.topPlayers) {
      top.Add(Json::Object({{"player", entry.playerId}, {"filled", entry.filled}}));
      if (!shown.Contains(entry.playerId)) shown.Add(entry.playerId);
    }
    extractions.Add(Json::Object(
        {{"number", extraction.number}, {"winners", result.wins[e]}, {"topPlayers", top}}));
  }
  for (const auto& winners : draw.outcome.winners) {
    for (const auto& id : winners) {
      if (!shown.Contains(id)) shown.Add(id);
    }
  }
  Json featured = Json::Array();
  for (const Seat& each : draw.players) featured.Add(Featured(call, each.userId));
  // Bots that appear nowhere in the answer are left out here, but the counts below still include
  // them.
  for (const auto& bot : draw.bots) {
    if (shown.Contains(bot.id)) featured.Add(Featured(bot));
  }
  return Json::Object({{"featuredPlayers", featured},
                       {"extraction", extractions},
                       {"prizes", result.prizes},
                       {"cards", JsonOf(seat.numbers)},
                       {"golden", JsonOf(seat.golden)},
                       {"players", draw.players.Count() + draw.bots.Count()},
                       {"totalGolden", result.totalGolden},
                       {"startTime", draw.startTime},
                       {"bots", draw.bots.Count()},
                       {"totalCards", draw.totalCards},
                       {"cardType", seat.cardType}});
}

/// A seat bought for a slot that has not started: its cards, and no number yet.
Json SeatAnswer(const Seat& seat, const std::string& startTime) {
  // Here totalCards is the seat's own count, 30 numbers making 2, while in MatchFor it covers the
  // whole hall.
  return Json::Object({{"cards", JsonOf(seat.numbers)},
                       {"golden", JsonOf(seat.golden)},
                       {"startTime", startTime},
                       {"totalCards", seat.numbers.Count() / kCardSize},
                       {"cardType", seat.cardType}});
}

// True when no seat of the slot lacks a draw row, which also holds for a slot without seats.
bool IsSettled(Call& call, const std::string& startTime) {
  return call.Db()
             .QueryValue(
                 "SELECT COUNT(*) FROM tombola_seats s WHERE s.start_time = ? AND NOT EXISTS "
                 "(SELECT 1 FROM tombola_draws d WHERE d.user_id = s.user_id AND d.start_time = "
                 "s.start_time)",
                 startTime)
             .Int() == 0;
}

/// Writes what every seat of a started slot has won, once, for `Tombola_Redeem` to pay.
void Settle(Call& call, const TombolaRules& rules, const SlotDraw& draw) {
  // Losing seats get a row too, with empty pays; without it IsSettled would stay false and the
  // slot would be settled again on each request.
  for (const Seat& seat : draw.players) {
    const SeatResult result = ResultOf(rules, draw, seat);
    Json owed = Json::Object();
    for (const auto& [id, amount] : result.pays) owed.Set(id, amount);
    // OR IGNORE keeps a row that is already there, with its redeemed flag, so settling a slot
    // twice does not make a paid draw payable again.
    call.Db().Execute(
        "INSERT OR IGNORE INTO tombola_draws(user_id, start_time, card_type, quantity, pays, "
        "golden, redeemed) VALUES(?, ?, ?, ?, ?, ?, 0)",
        seat.userId, draw.startTime, seat.cardType, seat.numbers.Count() / kCardSize,
        owed.ToString(), result.totalGolden);
  }
}

/// Whether any seat of the slot has had its draw written: a clock set back before its start must
/// not seat anyone else in it, or its draw would no longer be the one its players were paid.
bool IsDrawn(Call& call, const std::string& startTime) {
  // One drawn seat is enough here, while IsSettled asks for all of them.
  return call.Db()
      .QueryRow(
          "SELECT 1 FROM tombola_seats s JOIN tombola_draws d ON d.user_id = s.user_id AND "
          "d.start_time = s.start_time WHERE s.start_time = ? LIMIT 1",
          startTime)
      .HasValue();
}

/// Deals the cards of a new seat and takes their price.
Seat BuySeat(Call& call, const TombolaRules& rules, const std::string& startTime,
             const std::string& cardType, int quantity) {
  // The caller must have checked cardType already, because the currency is used without a test.
  const auto currency = TombolaRules::CurrencyOf(cardType);
  Player player(call);
  // Both refusals come before the price is taken, so a refused purchase costs nothing.
  if (!player.CanAfford(*currency, quantity)) throw Conflict("Not enough cards");
  if (rules.PrizesOf(cardType).IsEmpty()) throw Conflict("This card plays for nothing");
  player.Add(*currency, -quantity);
  // The seats sold so far give the new seat's place: the first buyer gets 0, the next 1. SeatsOf
  // sorts by it.
  const int64_t order =
      call.Db()
          .QueryValue("SELECT COUNT(*) FROM tombola_seats WHERE start_time = ?", startTime)
          .Int();
  // Under a fixed deal seed the cards follow the seat's place in the slot, not the player's id,
  // which every server start draws anew: so a test knows its cards as it knows the draw.
  const uint64_t fixed = FixedSeed(call);
  // The place is added after a # sign, so the seats of one slot get different cards, and the seed
  // differs from the one PlaySlot makes from the start time alone.
  Random random(fixed != 0 ? SeedOf(startTime + "#" + ToText(order), fixed)
                           : Random::Shared().NextBits());
  Seat seat{.userId = call.UserId(), .cardType = cardType, .league = player.League()};
  for (int c = 0; c < quantity; ++c) {
    const Card card = DealCard(random);
    List<int> cells;
    // Shuffling the positions 0 to 14 and taking the first two marks exactly two different cells.
    // If the shuffled list begins 7, 3, then cells 7 and 3 are golden.
    for (int i = 0; i < kCardSize; ++i) cells.Add(i);
    cells.Shuffle(random);
    for (int i = 0; i < kCardSize; ++i) {
      seat.numbers.Add(card[i]);
      seat.golden.Add(cells.IndexOf(i) < kGoldenPerCard ? 1 : 0);
    }
  }
  call.Db().Execute(
      "INSERT INTO tombola_seats(start_time, user_id, seat, card_type, league, cards, golden) "
      "VALUES(?, ?, ?, ?, ?, ?, ?)",
      startTime, call.UserId(), order, cardType, seat.league, JsonOf(seat.numbers).ToString(),
      JsonOf(seat.golden).ToString());
  return seat;
}

// Play asks this before the slot is settled, so a seat with no draw row yet has to read as not
// redeemed.
bool Redeemed(Call& call, const std::string& startTime) {
  return call.Db()
             .QueryValue("SELECT redeemed FROM tombola_draws WHERE user_id = ? AND start_time = ?",
                         call.UserId(), startTime)
             .Int() != 0;
}

}  // namespace

DateTime SlotStart(DateTime now, int frequency) {
  const DateTime hour = now.Date().AddHours(now.Hour());
  // Whole division drops the part of a slot already gone. At 10:07:30 with a frequency of 300, 450
  // seconds have passed, 450 / 300 * 300 is 300, and the slot began at 10:05:00. The frequency
  // must be above zero.
  const int64_t since = now.ToUnixSeconds() - hour.ToUnixSeconds();
  return hour.AddSeconds(static_cast<double>(since / frequency * frequency));
}

DateTime NextSlotStart(DateTime now, int frequency) {
  const DateTime next = SlotStart(now, frequency).AddSeconds(frequency);
  // Slots start afresh each hour, so the last one may be cut short. With 420 seconds, a slot
  // begins at 10:56 and the next would be 11:03, so 11:00 is taken. In the last hour of a day this
  // reaches midnight.
  const DateTime nextHour = now.Date().AddHours(now.Hour() + 1);
  return next < nextHour ? next : nextHour;
}

// A player holds one seat in a slot, of one card type: asked again, for any type, it answers
// that seat and charges nothing, naming the type of its cards.
Json Play(Call& call, const Json& request) {
  const auto& rules = call.Config<TombolaRules>();
  if (!rules.enable) throw Conflict("The tombola is closed");
  // The type and quantity are checked even when the answer is a seat already held.
  const std::string cardType = request["cardType"].StringOr("");
  if (!TombolaRules::CurrencyOf(cardType)) throw BadRequest("cardType is not a tombola card");
  const int most = rules.MaxCards(cardType);
  // The inner max keeps the range from 1 upwards in order for a card type that allows no cards;
  // the next check then refuses it.
  const int quantity =
      static_cast<int>(WholeNumberIn(request["quantity"], "quantity", 1, std::max(most, 1), 0));
  if (quantity < 1 || most < 1) throw BadRequest("quantity is not a number of cards to play");

  const DateTime now = call.Now();
  const std::string current = SlotStart(now, rules.matchFrequencySeconds).ToString(kStartFormat);
  // Until the draw is redeemed, each call in this slot replays it and gives the same match.
  // Afterwards the request falls through to the next slot.
  if (const auto seat = SeatIn(call, current); seat && !Redeemed(call, current)) {
    const SlotDraw draw = PlaySlot(call, rules, current);
    // The first player to ask settles the slot for everyone seated in it, not just for themselves.
    if (!IsSettled(call, current)) Settle(call, rules, draw);
    const Json match = MatchFor(call, rules, draw, *seat);
    return Json::Object({{"matchData", match}, {"userTransaction", Player(call).Transaction()}});
  }
  const std::string next = NextSlotStart(now, rules.matchFrequencySeconds).ToString(kStartFormat);
  auto seat = SeatIn(call, next);
  if (!seat) {
    // Asked only before a purchase, so a player who already holds a seat in that slot still gets
    // it back.
    if (IsDrawn(call, next)) throw Conflict("This slot has been drawn");
    seat = BuySeat(call, rules, next, cardType, quantity);
  }
  return Json::Object(
      {{"matchData", SeatAnswer(*seat, next)}, {"userTransaction", Player(call).Transaction()}});
}

Json HeldSeat(Call& call) {
  const auto& rules = call.Config<TombolaRules>();
  const DateTime now = call.Now();
  const std::string current = SlotStart(now, rules.matchFrequencySeconds).ToString(kStartFormat);
  std::string start = current;
  auto seat = SeatIn(call, current);
  // Must choose between the two slots by the same test as Play, or it would name a seat that Play
  // does not answer.
  if (!seat || Redeemed(call, current)) {
    start = NextSlotStart(now, rules.matchFrequencySeconds).ToString(kStartFormat);
    seat = SeatIn(call, start);
  }
  if (!seat) return Json();
  return Json::Object({{"startTime", start},
                       {"cardType", seat->cardType},
                       {"quantity", seat->numbers.Count() / kCardSize}});
}

void SettleStarted(Call& call) {
  const auto& rules = call.Config<TombolaRules>();
  const std::string now = call.Now().ToString(kStartFormat);
  // Start times are compared as text, which works because the format sorts in order of time. A
  // slot that begins at this very moment is included.
  for (const Row& row : call.Db().Query(
           "SELECT s.start_time FROM tombola_seats s WHERE s.user_id = ? AND s.start_time <= ? "
           "AND NOT EXISTS (SELECT 1 FROM tombola_draws d WHERE d.user_id = s.user_id AND "
           "d.start_time = s.start_time)",
           call.UserId(), now))
    Settle(call, rules, PlaySlot(call, rules, row[0].Text()));
}

}  // namespace tresk::server::tombola
