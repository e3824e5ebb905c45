/*
 * Deals, pays out and counts scratch tickets of two kinds, each held as a balance of the player.
 * GetPrizes deals a ticket's prizes and stores them in ticket_deals, so asking again shows the
 * same ones until RedeemScratch pays them, deletes the row and takes one ticket. A scratched
 * ticket may also give a letter, and RedeemChest trades a full word of letters for a chest.
 * CountMatch turns finished matches into new game tickets, while Query and HubStatus report the
 * state without changing it.
 */
#include "server/tombola/tickets.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "rules/config/ticket_config.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/minigames/minigames.h"
#include "server/players/player.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr std::string_view kGame = rules::TicketConfig::kGame;
constexpr std::string_view kExtra = "extra";
constexpr std::string_view kGameTickets = "tickets.game";
constexpr std::string_view kExtraTickets = "tickets.extra";
// Matches counted since the last award; CountMatch fills and empties it, and HubStatus shows it.
constexpr std::string_view kPartialGame = "partial.tickets.game";
// Limits the special types alone, since the two dealt kinds are matched by their exact names
// first.
constexpr size_t kMaxTicketType = 64;

using rules::TicketConfig;
using rules::TicketMaxPrize;

/// How tickets are dealt, which the game never sees.
struct TicketRules {
  struct Chests {
    void Fields(Archive& field) {
      field("game", game);
      field("extra", extra);
    }
    List<Amount> game;
    List<Amount> extra;
  };
  void Fields(Archive& field) {
    field("letterChance", letterChance);
    field("minShare", minShare);
    field("tokenChance", tokenChance);
    field("chests", chests);
  }
  void Validate() const {
    if (letterChance < 0 || letterChance > 1 || tokenChance < 0 || tokenChance > 1 ||
        minShare <= 0 || minShare > 1)
      throw FormatError("The tickets' chances lie between 0 and 1");
    // Chests may hold just coins and tokens, at least 1 of each amount, because PrizeOf would
    // write any other currency as tokens.
    for (const auto* chest : {&chests.game, &chests.extra}) {
      for (const auto& amount : *chest) {
        if (CurrencyOf(amount.type).empty() || amount.value < 1)
          throw FormatError(Format("A letters' chest cannot pay {0}", amount.type));
      }
    }
  }
  /// "coins" or "tokens" for "Coins" or "Tokens"; empty for what a ticket does not pay.
  static std::string CurrencyOf(std::string_view type) {
    const std::string kind = ToLower(type);
    return kind == "coins" || kind == "tokens" ? kind : std::string();
  }

  double letterChance = 0.3;
  double minShare = 0.1;
  double tokenChance = 0.5;
  Chests chests;
};

/// "game" or "extra"; a special ticket's type is none that this server deals; anything else is
/// refused.
bool IsDealtType(std::string_view type) {
  // There are three outcomes: true for a kind that is dealt, false for a special ticket, which
  // callers answer with an empty result, and a thrown refusal for the rest.
  if (type == kGame || type == kExtra) return true;
  if (type.empty() || type.size() > kMaxTicketType || !type.starts_with("special_"))
    throw BadRequest("ticketType is not a kind of ticket");
  return false;
}

// Any type but the game's falls to the extra balance, so callers must first have IsDealtType say
// yes.
std::string_view BalanceOf(std::string_view type) {
  return type == kGame ? kGameTickets : kExtraTickets;
}

// Writes any currency other than coins as Tokens, so the value passed in must be coins or tokens
// in lower case.
Json PrizeOf(std::string_view currency, int64_t value) {
  return Json::Object({{"type", currency == "coins" ? "Coins" : "Tokens"}, {"value", value}});
}

// Empty when nothing has been dealt for this kind; looking does not deal a ticket.
Optional<Json> DealtPrizes(Call& call, std::string_view type) {
  const auto row =
      call.Db().QueryRow("SELECT prizes FROM ticket_deals WHERE user_id = ? AND ticket_type = ?",
                         call.UserId(), std::string(type));
  if (!row) return {};
  return Json::Parse((*row)[0].Text());
}

/// The prizes of a new ticket: coins between the least share and the league's largest prize,
/// and now and then tokens.
Json Deal(Call& call, std::string_view type) {
  const auto& config = call.Config<TicketConfig>();
  const auto& rules = call.Config<TicketRules>();
  Player player(call);
  const int league = player.League();
  const TicketMaxPrize& most = config.MaxOf(type, league);
  Random random(Random::Shared().NextBits());
  Json prizes = Json::Array();
  // Coins are dealt in tens, so a league whose largest prize is below 10 gets none.
  if (most.coins >= 10) {
    // Stretches a random number from 0 to 1 over the range from minShare to 1: with minShare 0.1,
    // a roll of 0.5 gives 0.55.
    const double share = rules.minShare + (1 - rules.minShare) * random.NextDouble();
    // Rounds down to a multiple of ten, but not below 10. A largest prize of 250 at a share of
    // 0.55 gives 137, then 130; one of 50 at 0.1 gives 5, which would round to 0 and is raised to
    // 10.
    const int64_t coins = std::max<int64_t>(10, static_cast<int64_t>(most.coins * share) / 10 * 10);
    prizes.Add(PrizeOf("coins", std::min(coins, most.coins)));
  }
  // The chance counts only when coins were dealt; without coins the tokens are certain, so that
  // the ticket is not empty.
  if (most.tokens >= 1 && (prizes.Count() == 0 || random.Chance(rules.tokenChance))) {
    prizes.Add(PrizeOf("tokens", random.Next(1, static_cast<int>(most.tokens) + 1)));
  }
  // Thrown before GetPrizes stores anything, so no empty deal is left behind.
  if (prizes.Count() == 0) throw Conflict("This league's tickets play for nothing");
  return prizes;
}

Json Answer(bool result, const Json& prizes, const Player& player) {
  return Json::Object(
      {{"result", result}, {"prizes", prizes}, {"userTransaction", player.Transaction()}});
}

/// The prizes of the next ticket of a kind, dealt once while the player holds one.
Json GetPrizes(Call& call, const Json& request) {
  const std::string type = request["ticketType"].StringOr("");
  Player player(call);
  if (!IsDealtType(type)) return Answer(false, Json::Array(), player);
  // A stored deal is answered before the balance is looked at and is not dealt again, so a player
  // cannot ask repeatedly for better prizes.
  if (const auto dealt = DealtPrizes(call, type)) return Answer(true, *dealt, player);
  if (player.Balance(BalanceOf(type)) < 1) return Answer(false, Json::Array(), player);
  const Json prizes = Deal(call, type);
  call.Db().Execute("INSERT INTO ticket_deals(user_id, ticket_type, prizes) VALUES(?, ?, ?)",
                    call.UserId(), type, prizes.ToString());
  return Answer(true, prizes, player);
}

// Adds coins and tokens to the player and passes over any other type of prize.
void Pay(Player& player, const Json& prizes) {
  for (const auto& prize : prizes.Items()) {
    const std::string currency = TicketRules::CurrencyOf(prize["type"].StringOr(""));
    if (!currency.empty()) player.Add(currency, prize["value"].AsInt64());
  }
}

/// Now and then a letter of the kind's word, one not held yet while there is one.
Optional<std::string> DrawLetter(Call& call, std::string_view type, const Player& player) {
  const List<std::string> word = call.Config<TicketConfig>().WordOf(type);
  Random random(Random::Shared().NextBits());
  // An empty word stops here, before Pick would be given an empty list.
  if (word.IsEmpty() || !random.Chance(call.Config<TicketRules>().letterChance)) return {};
  // Letters the player lacks go first. Once the word is complete, any of its letters may come
  // again as a spare.
  const List<std::string> missing =
      word.Where([&](const std::string& letter) { return player.Balance(letter) < 1; });
  return random.Pick(missing.IsEmpty() ? word : missing);
}

/// Pays the dealt ticket of a kind and uses it up.
Json RedeemScratch(Call& call, const std::string& type) {
  Player player(call);
  const auto dealt = DealtPrizes(call, type);
  // Needs both a stored deal and a ticket in hand, so prizes must have been dealt through
  // GetPrizes before they can be scratched.
  if (!dealt || player.Balance(BalanceOf(type)) < 1) return Answer(false, Json::Array(), player);
  player.Add(BalanceOf(type), -1);
  Pay(player, *dealt);
  // Without this the same prizes would be paid again for the next ticket, and GetPrizes would go
  // on showing them.
  call.Db().Execute("DELETE FROM ticket_deals WHERE user_id = ? AND ticket_type = ?", call.UserId(),
                    type);
  // The letter is added to this copy after Pay has run, so it is credited on its own just below.
  Json prizes = *dealt;
  if (const auto letter = DrawLetter(call, type, player)) {
    player.Add(*letter, 1);
    // Cuts the leading "letters." from the id, which every id of a word must therefore begin with.
    const std::string shortCode = letter->substr(std::string_view("letters.").size());
    prizes.Add(Json::Object({{"type", "GenericVirtualGood"},
                             {"shortCode", shortCode},
                             {"value", 1},
                             {"prefabName", Format("ticket_{0}_letter", type)}}));
  }
  return Answer(true, prizes, player);
}

/// The whole word of a kind pays its chest once, and the letters go back.
Json RedeemChest(Call& call, const std::string& type) {
  Player player(call);
  const List<std::string> word = call.Config<TicketConfig>().WordOf(type);
  // All is true for an empty list, so without the first test a kind that has no word would pay its
  // chest for nothing. A letter that stands twice in the word needs just one copy.
  const bool complete =
      !word.IsEmpty() && word.All([&](const std::string& id) { return player.Balance(id) >= 1; });
  if (!complete) return Answer(false, Json::Array(), player);
  // Takes the whole balance of each letter, spares included, so the next word starts from nothing.
  for (const auto& id : word) player.Add(id, -player.Balance(id));
  const auto& rules = call.Config<TicketRules>();
  Json prizes = Json::Array();
  for (const auto& amount : type == kGame ? rules.chests.game : rules.chests.extra) {
    // CurrencyOf brings the configured name to lower case first, since PrizeOf compares it with
    // "coins" exactly.
    prizes.Add(PrizeOf(TicketRules::CurrencyOf(amount.type), amount.value));
  }
  Pay(player, prizes);
  return Answer(true, prizes, player);
}

Json RedeemPrize(Call& call, const Json& request) {
  const std::string type = request["ticketType"].StringOr("");
  const std::string prizeType = request["prizeType"].StringOr("");
  // An unknown prizeType is refused even for a special ticket, which would otherwise just get a
  // false result.
  if (prizeType != "scratch" && prizeType != "chest")
    throw BadRequest("prizeType is scratch or chest");
  if (!IsDealtType(type)) {
    Player player(call);
    return Answer(false, Json::Array(), player);
  }
  return prizeType == "scratch" ? RedeemScratch(call, type) : RedeemChest(call, type);
}

/// One kind's state: what is held, in the player's league, and the dealt ticket's prizes.
Json KindState(Call& call, const Player& player, std::string_view type) {
  const int64_t held = player.Balance(BalanceOf(type));
  const Json league =
      Json::Object({{"qty", held}, {"league", player.DataInt("league")}, {"ticket", Json()}});
  // A kind with no stored deal shows an empty list for its current ticket.
  return Json::Object({{"quantity", held},
                       {"league", Json::Array({league})},
                       {"currentTicket", DealtPrizes(call, type).ValueOr(Json::Array())}});
}

Json Query(Call& call) {
  const Player player(call);
  return Json::Object({{"dirty", true},
                       {"game", KindState(call, player, kGame)},
                       {"extra", KindState(call, player, kExtra)},
                       {"gameTickets", Json::Object()},
                       {"extraTickets", Json::Object()},
                       {"specialTickets", Json::Array()}});
}

/// Every finished match counts towards the next game tickets, which stop at the most held.
void CountMatch(Call& call, const MatchReport& match, Json&) {
  // An unfinished match leaves the count as it was.
  if (match.outcome == MatchOutcome::Unfinished) return;
  const auto& config = call.Config<TicketConfig>();
  Player player(call);
  // With 5 matches for a ticket, the count climbs to 4, and the fifth match skips this branch and
  // brings the award.
  if (player.Balance(kPartialGame) + 1 < config.matchesForGameTicket) {
    player.Add(kPartialGame, 1);
    return;
  }
  // The count starts again from zero even when the player already holds the most tickets, so those
  // matches are not saved up.
  player.Add(kPartialGame, -player.Balance(kPartialGame));
  const int64_t room = config.maxFreeTickets - player.Balance(kGameTickets);
  player.Add(kGameTickets, std::clamp<int64_t>(config.gameTicketWonAfterXMatches, 0, room));
}

/// The hub's cell: the matches towards the next game ticket.
Json HubStatus(Call& call) {
  const auto& config = call.Config<TicketConfig>();
  const Player player(call);
  return MinigameStatusJson("tickets", config.matchesForGameTicket, player.Balance(kPartialGame));
}

}  // namespace

// Registers the two configurations, the table and the calls, and hooks CountMatch to the end of a
// match and HubStatus to the hub.
void InstallTickets(ServerBuilder& server) {
  server.Config<TicketConfig>("tickets");
  server.Config<TicketRules>("ticketRules");
  // The primary key allows one open deal for each player and kind, which GetPrizes relies on;
  // deleting an account removes its deals.
  server.Schema("tickets", {R"(
    CREATE TABLE ticket_deals(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      ticket_type TEXT NOT NULL,
      prizes TEXT NOT NULL,
      PRIMARY KEY(user_id, ticket_type));
  )"});
  server.Rpc("Ticket_Query", Query);
  server.Rpc("Ticket_GetPrizes", GetPrizes);
  server.Rpc("Ticket_RedeemPrize", RedeemPrize);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Use<MinigameStatuses>().makers.Add("tickets", HubStatus);
}

}  // namespace tresk::server
