#include "server/tombola/tombola.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "server/bots/server_bots.h"
#include "server/core/refusals.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/minigames/minigames.h"
#include "server/multiplayer/settings.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"
#include "server/tombola/draw.h"
#include "server/tombola/tickets.h"

namespace tresk::server {
namespace {

using tombola::Card;
using tombola::DrawPrize;
using tombola::DrawSeat;

constexpr int kMinBots = 40;
constexpr int kMaxBots = 120;
constexpr int kTopPlayers = 3;
/// Golden cells on each card.
constexpr int kGoldenPerCard = 2;
constexpr size_t kMaxStartTime = 64;
constexpr std::string_view kStartFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'";

/// The prizes that a draw can play for, and how many marked numbers win each.
struct PrizeKind {
  std::string_view name;
  int target;
};
constexpr PrizeKind kPrizeKinds[] = {
    {"ambo", 2}, {"terno", 3}, {"quaterna", 4}, {"cinquina", 5}, {"tombola", 15}};

int TargetOf(std::string_view name) {
  for (const auto& kind : kPrizeKinds) {
    if (kind.name == name) return kind.target;
  }
  return 0;
}

/// An amount of the tombola's own configuration: "Coins", "Tokens" or "XP", with or without
/// "currency.".
struct TombolaAmount {
  void Fields(Archive& field) {
    field("type", type);
    field("value", value);
  }
  /// The inventory's id, or empty for a kind that a draw does not pay.
  std::string CurrencyId() const {
    const std::string kind = ToLower(Replace(type, "currency.", ""));
    return kind == "coins" || kind == "tokens" || kind == "xp" ? kind : std::string();
  }

  std::string type;
  int64_t value = 0;
};

struct LeagueFactor {
  void Fields(Archive& field) {
    field("league", league);
    field("data", data);
  }
  int league = 0;
  int data = 1;
};

/// The published "tombola" "default", which the game reads as its tombola configuration.
struct TombolaRules {
  struct Prize {
    void Fields(Archive& field) {
      field("name", name);
      field("currencies", currencies);
    }
    std::string name;
    List<TombolaAmount> currencies;
  };
  struct CardPrizes {
    void Fields(Archive& field) {
      field("cardType", cardType);
      field("prizes", prizes);
    }
    std::string cardType;
    List<Prize> prizes;
  };
  struct Multiplier {
    void Fields(Archive& field) {
      field("type", type);
      field("multipliers", multipliers);
    }
    std::string type;
    List<LeagueFactor> multipliers;
  };
  struct CardLimit {
    void Fields(Archive& field) {
      field("cardType", cardType);
      field("quantity", quantity);
    }
    std::string cardType;
    int quantity = 0;
  };
  struct Golden {
    void Fields(Archive& field) {
      field("target", target);
      field("prizes", prizes);
    }
    int target = 0;
    List<TombolaAmount> prizes;
  };

  void Fields(Archive& field) {
    field("enable", enable);
    field("prizes", prizes);
    field("prizeMultipliers", prizeMultipliers);
    field("maxCardsPerGame", maxCardsPerGame);
    field("matchFrequencySeconds", matchFrequencySeconds);
    field("maxFreeCards", maxFreeCards);
    field("matchesForFreeCard", matchesForFreeCard);
    field("goldenNumbers", goldenNumbers);
    field("recoverRedeemTimeLimit", recoverRedeemTimeLimit);
  }
  void Validate() const {
    if (matchFrequencySeconds < 1) throw FormatError("The tombola needs a draw's frequency");
    if (matchesForFreeCard < 1 || maxFreeCards < 0 || goldenNumbers.target < 1)
      throw FormatError("The tombola's counts must be positive");
    for (const auto& card : prizes) {
      if (!CurrencyOf(card.cardType)) throw FormatError(Format("No card {0}", card.cardType));
      int last = 0;
      for (const Prize& prize : card.prizes) {
        const int target = TargetOf(prize.name);
        if (target <= last)
          throw FormatError(Format("The tombola's {0} is out of place", prize.name));
        last = target;
        for (const auto& amount : prize.currencies) {
          if (amount.CurrencyId().empty() || amount.value < 0)
            throw FormatError(Format("The tombola cannot pay {0}", amount.type));
        }
      }
      if (card.prizes.IsEmpty() || card.prizes.Last().name != "tombola")
        throw FormatError("Every card's last prize is the tombola");
    }
    for (const auto& amount : goldenNumbers.prizes) {
      if (amount.CurrencyId().empty() || amount.value < 0)
        throw FormatError("The golden numbers pay coins, tokens or experience");
    }
  }

  /// The inventory currency of a card type, or none for a text that is not one.
  static Optional<std::string> CurrencyOf(std::string_view cardType) {
    if (cardType == "tombola_freeCard") return std::string("tombola.freeCard");
    if (cardType == "tombola_tokenCard") return std::string("tombola.tokenCard");
    if (cardType == "tombola_paidCard") return std::string("tombola.paidCard");
    return {};
  }
  int MaxCards(std::string_view cardType) const {
    return maxCardsPerGame
        .FirstOrDefault([&](const auto& each) { return each.cardType == cardType; })
        .quantity;
  }
  int Factor(const std::string& currencyId, int league) const {
    const auto entry = prizeMultipliers.FirstOrDefault(
        [&](const Multiplier& each) { return ToLower(each.type) == currencyId; });
    if (entry.type.empty()) return 1;
    for (const int wanted : {league, -1}) {
      for (const auto& each : entry.multipliers) {
        if (each.league == wanted) return each.data;
      }
    }
    return 0;
  }

  bool enable = false;
  List<CardPrizes> prizes;
  List<Multiplier> prizeMultipliers;
  List<CardLimit> maxCardsPerGame;
  int matchFrequencySeconds = 300;
  int maxFreeCards = 3;
  int matchesForFreeCard = 5;
  Golden goldenNumbers;
  double recoverRedeemTimeLimit = 0;
};

/// Experience raises the level with it; coins and tokens are balances.
void PayCurrency(Player& player, std::string_view id, int64_t amount) {
  if (id == "xp") {
    player.AddExperience(amount);
  } else {
    player.Add(id, amount);
  }
}

struct Status {
  int64_t played = 0;
  int64_t golden = 0;
};

Status LoadStatus(Call& call, const std::string& userId) {
  const auto row =
      call.Db().QueryRow("SELECT played, golden FROM tombola_status WHERE user_id = ?", userId);
  if (!row) return {};
  return {.played = (*row)[0].Int(), .golden = (*row)[1].Int()};
}

void SaveStatus(Call& call, const std::string& userId, const Status& status) {
  call.Db().Execute(
      "INSERT INTO tombola_status(user_id, played, golden) VALUES(?, ?, ?) ON CONFLICT(user_id) "
      "DO UPDATE SET played = excluded.played, golden = excluded.golden",
      userId, status.played, status.golden);
}

/// The start of the slot that holds now: slots run every `matchFrequencySeconds` from the top of
/// the hour, as the game counts them down.
DateTime SlotStart(DateTime now, int frequency) {
  const DateTime hour = now.Date().AddHours(now.Hour());
  const int64_t since = now.ToUnixSeconds() - hour.ToUnixSeconds();
  return hour.AddSeconds(static_cast<double>(since / frequency * frequency));
}

Json Featured(const ServerBot& bot) {
  return Json::Object(
      {{"id", bot.id}, {"name", bot.name}, {"avatarUrl", bot.picture}, {"lvl", bot.level}});
}

/// Plays the whole draw of the current slot, once for each player and slot, and keeps what it
/// pays until it is redeemed.
Json Play(Call& call, const Json& request) {
  const auto& rules = call.Config<TombolaRules>();
  if (!rules.enable) throw Conflict("The tombola is closed");
  const std::string cardType = request["cardType"].StringOr("");
  const auto currency = TombolaRules::CurrencyOf(cardType);
  if (!currency) throw BadRequest("cardType is not a tombola card");
  const int most = rules.MaxCards(cardType);
  const int quantity =
      static_cast<int>(WholeNumberIn(request["quantity"], "quantity", 1, std::max(most, 1), 0));
  if (quantity < 1 || most < 1) throw BadRequest("quantity is not a number of cards to play");
  Player player(call);
  if (!player.CanAfford(*currency, quantity)) throw Conflict("Not enough cards");
  const std::string startTime =
      SlotStart(call.Now(), rules.matchFrequencySeconds).ToString(kStartFormat);
  if (call.Db()
          .QueryValue("SELECT COUNT(*) FROM tombola_draws WHERE user_id = ? AND start_time = ?",
                      call.UserId(), startTime)
          .Int() > 0)
    throw Conflict("This draw is played already");
  player.Add(*currency, -quantity);

  // A fixed deal seed deals the draw's cards and numbers from it too, so that a test knows them.
  const int fixed = call.Config<MultiplayerSettings>().dealSeed;
  Random random(fixed != 0 ? static_cast<uint64_t>(fixed) : Random::Shared().NextBits());
  const int league = player.League();
  const int level = static_cast<int>(player.Balance("level"));
  List<DrawSeat> seats{{.playerId = call.UserId()}};
  List<Card> mine;
  for (int i = 0; i < quantity; ++i) mine.Add(tombola::DealCard(random));
  seats[0].cards = mine;
  List<ServerBot> bots;
  List<std::string> names;
  const int botCount = random.Next(kMinBots, kMaxBots + 1);
  int totalCards = quantity;
  for (int i = 0; i < botCount; ++i) {
    bots.Add(MakeBot(call, random.NextBits(), level, names));
    names.Add(bots.Last().name);
    DrawSeat seat{.playerId = bots.Last().id};
    const int cards = random.Next(1, 7);
    for (int c = 0; c < cards; ++c) seat.cards.Add(tombola::DealCard(random));
    totalCards += cards;
    seats.Add(std::move(seat));
  }
  const auto& cardPrizes =
      rules.prizes.FirstOrDefault([&](const auto& each) { return each.cardType == cardType; });
  if (cardPrizes.prizes.IsEmpty()) throw Conflict("This card plays for nothing");
  List<DrawPrize> played;
  for (const auto& prize : cardPrizes.prizes) played.Add({prize.name, TargetOf(prize.name)});
  const auto outcome = tombola::PlayDraw(seats, played, random, kTopPlayers);

  // The golden cells, and those of them that came out.
  Json cards = Json::Array();
  Json golden = Json::Array();
  int64_t totalGolden = 0;
  List<int> drawn = outcome.extractions.Select([](const auto& each) { return each.number; });
  for (const Card& card : mine) {
    List<int> cells;
    for (int i = 0; i < 15; ++i) cells.Add(i);
    cells.Shuffle(random);
    for (int i = 0; i < 15; ++i) {
      const bool isGolden = cells.IndexOf(i) < kGoldenPerCard;
      cards.Add(card[i]);
      golden.Add(isGolden ? 1 : 0);
      if (isGolden && drawn.Contains(card[i])) ++totalGolden;
    }
  }

  // What the player wins of each prize, shared with its other winners.
  Json prizes = Json::Array();
  OrderedMap<std::string, int64_t> pays;
  for (int p = 0; p < cardPrizes.prizes.Count(); ++p) {
    const auto& prize = cardPrizes.prizes[p];
    const auto& winners = outcome.winners[p];
    const double share = winners.Contains(call.UserId()) ? 1.0 / winners.Count() : 0.0;
    Json amounts = Json::Array();
    for (const auto& amount : prize.currencies) {
      const int64_t value = amount.value * rules.Factor(amount.CurrencyId(), league);
      amounts.Add(Json::Object({{"type", amount.type}, {"value", value}}));
      if (share > 0) pays[amount.CurrencyId()] += RoundToInt64(share * value);
    }
    prizes.Add(Json::Object({{"name", prize.name},
                             {"multiplier", share},
                             {"prizes", amounts},
                             {"winners", ToJsonValue(winners)},
                             {"target", TargetOf(prize.name)}}));
  }

  // Everyone that the draw shows by name: the player, the top players and the winners.
  List<std::string> shown{call.UserId()};
  Json extractions = Json::Array();
  for (const auto& extraction : outcome.extractions) {
    Json top = Json::Array();
    for (const auto& entry : extraction.topPlayers) {
      top.Add(Json::Object({{"player", entry.playerId}, {"filled", entry.filled}}));
      if (!shown.Contains(entry.playerId)) shown.Add(entry.playerId);
    }
    extractions.Add(Json::Object(
        {{"number", extraction.number}, {"winners", extraction.winners}, {"topPlayers", top}}));
  }
  for (const auto& winners : outcome.winners) {
    for (const auto& id : winners) {
      if (!shown.Contains(id)) shown.Add(id);
    }
  }
  Json featured = Json::Array();
  const Json own = player.PublicProfile();
  featured.Add(Json::Object({{"id", call.UserId()},
                             {"name", own["name"]},
                             {"avatarUrl", own["avatarUrl"]},
                             {"lvl", own["lvl"]}}));
  for (const auto& bot : bots) {
    if (shown.Contains(bot.id)) featured.Add(Featured(bot));
  }

  Json owed = Json::Object();
  for (const auto& [id, amount] : pays) owed.Set(id, amount);
  call.Db().Execute(
      "INSERT INTO tombola_draws(user_id, start_time, card_type, quantity, pays, golden, redeemed) "
      "VALUES(?, ?, ?, ?, ?, ?, 0)",
      call.UserId(), startTime, cardType, quantity, owed.ToString(), totalGolden);
  const Json match = Json::Object({{"featuredPlayers", featured},
                                   {"extraction", extractions},
                                   {"prizes", prizes},
                                   {"cards", cards},
                                   {"golden", golden},
                                   {"players", botCount + 1},
                                   {"totalGolden", totalGolden},
                                   {"startTime", startTime},
                                   {"bots", botCount},
                                   {"totalCards", totalCards}});
  return Json::Object({{"matchData", match}, {"userTransaction", player.Transaction()}});
}

/// Pays a played draw once; any other start, or a second redeem, answers `Redeemed` false.
Json Redeem(Call& call, const Json& request) {
  const std::string startTime = request["startTimeAt"].StringOr("");
  if (startTime.empty() || startTime.size() > kMaxStartTime)
    throw BadRequest("startTimeAt is a draw's start");
  Player player(call);
  const auto row = call.Db().QueryRow(
      "SELECT pays, golden FROM tombola_draws WHERE user_id = ? AND start_time = ? AND redeemed = "
      "0",
      call.UserId(), startTime);
  bool redeemed = false;
  if (row) {
    const Json owed = Json::Parse((*row)[0].Text());
    for (const auto& [id, amount] : owed.Members()) PayCurrency(player, id, amount.AsInt64());
    Status status = LoadStatus(call, call.UserId());
    status.golden += (*row)[1].Int();
    SaveStatus(call, call.UserId(), status);
    call.Db().Execute("UPDATE tombola_draws SET redeemed = 1 WHERE user_id = ? AND start_time = ?",
                      call.UserId(), startTime);
    redeemed = true;
  }
  return Json::Object({{"userTransaction", player.Transaction()},
                       {"Redeemed", redeemed},
                       {"Data", Json::Object()}});
}

/// The newest draw that the player has not redeemed, while it may still be recovered: a draw
/// whose answer was lost is known to the server alone.
Json Unredeemed(Call& call) {
  const auto& rules = call.Config<TombolaRules>();
  const std::string since =
      call.Now().AddSeconds(-rules.recoverRedeemTimeLimit).ToString(kStartFormat);
  const auto row = call.Db().QueryRow(
      "SELECT start_time, pays, golden FROM tombola_draws WHERE user_id = ? AND redeemed = 0 AND "
      "start_time >= ? ORDER BY start_time DESC LIMIT 1",
      call.UserId(), since);
  if (!row) return Json();
  const Json pays = Json::Parse((*row)[1].Text());
  return Json::Object({{"startTime", (*row)[0].Text()},
                       {"coins", pays["coins"].Int64Or(0)},
                       {"tokens", pays["tokens"].Int64Or(0)},
                       {"xp", pays["xp"].Int64Or(0)},
                       {"golden", (*row)[2].Int()}});
}

Json GetStatus(Call& call) {
  const Status status = LoadStatus(call, call.UserId());
  return Json::Object({{"played", status.played},
                       {"golden", status.golden},
                       {"unredeemed", Unredeemed(call)},
                       {"config", tresk::ToJsonValue(call.Config<TombolaRules>())}});
}

Json PrizesOf(const List<TombolaAmount>& amounts) {
  Json prizes = Json::Array();
  for (const auto& amount : amounts) {
    const std::string id = amount.CurrencyId();
    prizes.Add(Json::Object(
        {{"type", id == "xp" ? std::string("XP") : ToUpper(id.substr(0, 1)) + id.substr(1)},
         {"value", amount.value}}));
  }
  return prizes;
}

/// The golden numbers' chest, once the target is held; the count starts again from 0.
Redemption RedeemGolden(Call& call, const Json&) {
  const auto& rules = call.Config<TombolaRules>();
  Status status = LoadStatus(call, call.UserId());
  if (status.golden < rules.goldenNumbers.target) return {};
  Player player(call);
  for (const auto& amount : rules.goldenNumbers.prizes) {
    PayCurrency(player, amount.CurrencyId(), amount.value);
  }
  status.golden = 0;
  SaveStatus(call, call.UserId(), status);
  return {.redeemed = true, .data = PrizesOf(rules.goldenNumbers.prizes)};
}

/// Every finished match counts towards a free card, which comes while fewer than the most are
/// held.
void CountMatch(Call& call, const MatchReport& match, Json&) {
  if (match.outcome == MatchOutcome::Unfinished) return;
  const auto& rules = call.Config<TombolaRules>();
  Status status = LoadStatus(call, call.UserId());
  if (++status.played >= rules.matchesForFreeCard) {
    status.played = 0;
    Player player(call);
    if (player.Balance("tombola.freeCard") < rules.maxFreeCards) player.Add("tombola.freeCard", 1);
  }
  SaveStatus(call, call.UserId(), status);
}

/// The hub's cell: the golden numbers towards their chest.
Json HubStatus(Call& call) {
  const auto& rules = call.Config<TombolaRules>();
  const Status status = LoadStatus(call, call.UserId());
  return MinigameStatusJson("tombola", rules.goldenNumbers.target,
                            std::min(status.golden, int64_t{rules.goldenNumbers.target}),
                            PrizesOf(rules.goldenNumbers.prizes));
}

}  // namespace

void InstallTombola(ServerBuilder& server) {
  server.Config<TombolaRules>("tombola");
  server.Schema("tombola", {R"(
    CREATE TABLE tombola_status(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      played INTEGER NOT NULL,
      golden INTEGER NOT NULL);
    CREATE TABLE tombola_draws(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      start_time TEXT NOT NULL,
      card_type TEXT NOT NULL,
      quantity INTEGER NOT NULL,
      pays TEXT NOT NULL,
      golden INTEGER NOT NULL,
      redeemed INTEGER NOT NULL,
      PRIMARY KEY(user_id, start_time));
  )"});
  server.Rpc("Tombola_Play", Play);
  server.Rpc("Tombola_Redeem", Redeem);
  server.Rpc("Tombola_GetStatus", GetStatus);
  server.Use<RewardKinds>().handlers.Add("TombolaGoldenNumbersReward", RedeemGolden);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Use<MinigameStatuses>().makers.Add("tombola", HubStatus);
  InstallTickets(server);
}

}  // namespace tresk::server
