/*
 * Turns a table of the catalogue into what a match at it costs and pays, and translates between
 * the tables' currency names and the inventory's. DrawStakes parses the table and StakesAt rolls
 * its multipliers and fills in cost and prizes; PayAmounts adds such amounts to a player. The roll
 * is random, so two calls for one table can give different prizes, and a match has to keep the
 * Stakes it was given. CheckTables parses the published tables in the same way and reports an
 * unusable cost as a ConfigError.
 */
#include "server/settlement/stakes.h"

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "rules/config/currency_keys.h"
#include "server/core/call.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

constexpr std::string_view kTableType = "table";
constexpr double kJackpotStep = 100;

// Weights are relative and need not add up to 1 or 100, since Draw scales its roll by their sum.
struct Chance {
  void Fields(Archive& field) {
    field("w", weight);
    field("v", multiplier);
  }

  double weight = 0;
  double multiplier = 0;
};

/// An amount as the inventory names it: {"id": "currency.coins", "amount": 100}.
struct Payment {
  void Fields(Archive& field) {
    field("id", id);
    field("amount", amount);
  }
  Amount AsAmount() const { return Amount::OfCurrency(id, amount); }

  std::string id;
  int64_t amount = 0;
};

struct Table {
  void Fields(Archive& field) {
    field("playMode", playMode);
    field("material", material);
    field("players", players);
    field("treskone", treskone);
    field("points", points);
    field("napola", napola);
    field("rebello", rebello);
    field("ace", ace);
    field("free", free);
    field("bet", bet);
    field("fee", fee);
    field("korvexBet", korvexBet);
    field("korvexFee", korvexFee);
    field("tableExtraCost", tableExtraCost);
    field("betType", betType);
    field("betWinMulti", betWinMulti);
    field("betWinMultiWeighted", betWinMultiWeighted);
    field("feeWinMulti", feeWinMulti);
  }
  // Needs the fields to be read already: a korvexBet or korvexFee that is present replaces the
  // plain bet or fee, so Cost and StakesAt look at one form only.
  void OnAfterDeserialize() {
    if (korvexBet) bet = korvexBet->AsAmount();
    if (korvexFee) fee = korvexFee->AsAmount();
  }
  List<Amount> Cost() const {
    return List<Amount>{bet, fee}.Concat(tableExtraCost.Select(&Payment::AsAmount));
  }

  std::string playMode;
  std::string material;
  int players = 2;
  bool treskone = false;
  int points = 0;
  bool napola = false;
  bool rebello = false;
  bool ace = false;
  bool free = false;
  Amount bet;
  Amount fee;
  Optional<Payment> korvexBet;
  Optional<Payment> korvexFee;
  List<Payment> tableExtraCost;
  std::string betType;
  double betWinMulti = 0;
  List<Chance> betWinMultiWeighted;
  List<Chance> feeWinMulti;
};

// Takes each weight off the roll until the rest falls inside one. With weights 3 and 1 the roll
// lies below 4; a roll of 3.2 passes the first, leaves 0.2 and picks the second.
double Draw(const List<Chance>& chances, double fallback) {
  double roll = Random::Shared().NextDouble() * chances.Sum(&Chance::weight);
  for (const Chance& chance : chances) {
    if (roll < chance.weight) return chance.multiplier;
    roll -= chance.weight;
  }
  // An empty list ends here, as does a roll that rounding or all-zero weights leave unmatched; the
  // last entry then counts.
  return chances.IsEmpty() ? fallback : chances.Last().multiplier;
}

List<Amount> WithoutZeros(const List<Amount>& amounts) {
  return amounts.Where([](const Amount& amount) { return amount.value > 0; });
}

// The prizes are rounded as the client rounds the ones that it shows.
Stakes StakesAt(const Table& table, bool isFree) {
  const bool isWeighted = table.betType == "Weighted";
  Stakes stakes{.material = table.material,
                .isTraining = table.playMode == "Training",
                .isTreskone = table.treskone,
                .players = table.players,
                .points = table.points,
                .napola = table.napola,
                .goldKing = table.rebello,
                .aceTakesAll = table.ace};
  stakes.betMultiplier =
      isWeighted ? Draw(table.betWinMultiWeighted, table.betWinMulti) : table.betWinMulti;
  double jackpot = static_cast<double>(table.bet.value) * stakes.betMultiplier;
  // A fixed multiplier pays in steps of 100: a bet of 250 at 1.9 gives 475, which becomes 500. A
  // weighted one skips this rounding.
  if (!isWeighted) jackpot = Round(jackpot / kJackpotStep) * kJackpotStep;
  const double feePrize = static_cast<double>(table.fee.value) * Draw(table.feeWinMulti, 0);
  stakes.prizeForWin = WithoutZeros({{table.bet.type, SaturateToInt<int64_t>(jackpot)},
                                     {table.fee.type, SaturateToInt<int64_t>(feePrize)}});
  // A free table returns before cost and prizeForDraw are set: it charges nothing and so has no
  // bet to give back on a draw, but its prize for a win stands.
  if (isFree) return stakes;
  stakes.cost = WithoutZeros(table.Cost());
  stakes.prizeForDraw = WithoutZeros({table.bet});
  return stakes;
}

}  // namespace

void Amount::Fields(Archive& field) {
  field("type", type);
  field("value", value);
}

// An id that kCurrencyKeys does not list only loses its prefix and gains a capital:
// "currency.gems" would become "Gems".
Amount Amount::OfCurrency(std::string_view id, int64_t value) {
  const std::string key = Replace(std::string(id), "currency.", "");
  for (const auto& known : rules::kCurrencyKeys) {
    if (key == known.key) return {std::string(known.kind), value};
  }
  return {key.empty() ? key : ToUpper(key.substr(0, 1)) + key.substr(1), value};
}

std::string Amount::CurrencyId() const {
  for (const auto& known : rules::kCurrencyKeys) {
    if (type == known.kind) return std::string(known.key);
  }
  // Undoes the capital that OfCurrency gives to unlisted ids. The empty check is needed because
  // substr(1) throws on an empty string.
  return type.empty() ? type : ToLower(type.substr(0, 1)) + type.substr(1);
}

void PayAmounts(Player& player, const List<Amount>& amounts) {
  for (const Amount& amount : amounts) player.Add(amount.CurrencyId(), amount.value);
}

void Stakes::Fields(Archive& field) {
  field("tableId", tableId);
  field("material", material);
  field("isTraining", isTraining);
  field("isTreskone", isTreskone);
  field("isOnline", isOnline);
  field("players", players);
  field("points", points);
  field("napola", napola);
  field("goldKing", goldKing);
  field("aceTakesAll", aceTakesAll);
  field("betMultiplier", betMultiplier);
  field("tableMultiplier", tableMultiplier);
  field("cost", cost);
  field("prizeForWin", prizeForWin);
  field("prizeForDraw", prizeForDraw);
}

void MatchRules::Experience::Fields(Archive& field) {
  field("won", won);
  field("drawn", drawn);
  field("lost", lost);
}

void MatchRules::Fields(Archive& field) {
  field("multiplayerExperience", multiplayerExperience);
  field("trainingExperience", trainingExperience);
  field("trainingTableIds", trainingTableIds);
  field("trainingPrize", trainingPrize);
}

void MatchRules::Validate() const {
  for (const Experience& points : {multiplayerExperience, trainingExperience}) {
    if (std::min({points.won, points.drawn, points.lost}) < 0) {
      throw ConfigError("Experience cannot be negative");
    }
  }
}

Stakes DrawStakes(Call& call, const std::string& tableId) {
  const auto& rules = call.Config<MatchRules>();
  const bool isTraining = rules.trainingTableIds.Contains(tableId);
  // Stands for a training id that the catalogue lacks: no cost, and trainingPrize for a win. A
  // catalogue table of the same id replaces all of this but is still played free.
  Stakes stakes{.isTraining = true, .prizeForWin = WithoutZeros({rules.trainingPrize})};
  if (const ConfigObject* object = call.Configs().Find(kTableType, tableId)) {
    const auto table = FromJsonValue<Table>(object->content);
    stakes = StakesAt(table, table.free || isTraining);
  } else if (!isTraining) {
    throw NotFound("There is no such table");
  }
  // Set last, because the assignment from StakesAt replaces the whole object.
  stakes.tableId = tableId;
  return stakes;
}

// Reads the raw content, since Table has no such field. An unknown table does not throw here: like
// an empty group, it falls back to its own id, so "7" gives "Table_7".
std::string MatchmakingGroupOf(Call& call, const std::string& tableId) {
  const ConfigObject* object = call.Configs().Find(kTableType, tableId);
  const std::string group = object ? object->content["matchmakingGroup"].StringOr("") : "";
  return group.empty() ? "Table_" + tableId : group;
}

void CheckTables(Call& call) {
  for (const ConfigObject* object : call.Configs().Published()) {
    if (object->type != kTableType) continue;
    try {
      // Looks at Cost() itself, because WithoutZeros would hide a negative amount. A zero without
      // a currency passes, as that is what an Amount left at its defaults holds.
      for (const Amount& amount : FromJsonValue<Table>(object->content).Cost()) {
        if (amount.value < 0 || (amount.value > 0 && amount.type.empty())) {
          throw FormatError("A cost needs a currency, and cannot be negative");
        }
      }
    } catch (const FormatError& error) {
      // Names the file for parse errors and for the error thrown above alike. The first bad table
      // ends the check.
      throw ConfigError(Format("{0}: {1}", object->file, error.Message()));
    }
  }
}

}  // namespace tresk::server
