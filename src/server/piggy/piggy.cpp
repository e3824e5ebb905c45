#include "server/piggy/piggy.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "rules/config/piggy_rules.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

using rules::PiggyRules;

constexpr std::string_view kConfigType = "piggy";
constexpr std::string_view kCoins = PiggyRules::kCoins;
constexpr std::string_view kTokens = PiggyRules::kTokens;
constexpr std::string_view kQuickNotification = "PiggyBank";
constexpr int kMaxPiggyIds = 8;
constexpr size_t kMaxIdLength = 64;

struct Piggy {
  std::string id;
  int segment = 0;
  int64_t coins = 0;
  int64_t tokens = 0;
  DateTime created;
  DateTime expires;
  /// When its last share made it full; none while it is not.
  Optional<DateTime> filled;
};

Optional<PiggyRules> RulesOf(Call& call, const std::string& piggyId) {
  const auto* object = call.Configs().Find(kConfigType, piggyId);
  if (!object) return {};
  return FromJsonValue<PiggyRules>(object->content);
}

List<PiggyRules> AllRules(Call& call) {
  List<PiggyRules> all;
  for (const auto* object : call.Configs().Published()) {
    if (object->type == kConfigType) all.Add(FromJsonValue<PiggyRules>(object->content));
  }
  return all;
}

int SegmentOf(Player& player) {
  return static_cast<int>(std::clamp<int64_t>(player.DataInt("league"), 0, 99));
}

/// The shares of the matches in a piggy that has been paid out or has ended are no longer in it.
void ForgetShares(Call& call, Player& player, const std::string& piggyId) {
  call.Db().Execute("DELETE FROM piggy_match_shares WHERE user_id = ? AND piggy_id = ?",
                    player.Id(), piggyId);
}

/// A new piggy for the player's present segment, with what the house gives.
Piggy NewPiggy(Call& call, Player& player, const PiggyRules& rules) {
  Piggy piggy{.id = rules.id, .segment = SegmentOf(player)};
  piggy.coins = rules.Rules(kCoins, piggy.segment).initial;
  piggy.tokens = rules.Rules(kTokens, piggy.segment).initial;
  piggy.created = call.Now();
  piggy.expires = call.Now().AddDays(rules.periodDays);
  call.Db().Execute(
      "INSERT INTO piggy_banks(user_id, piggy_id, segment, coins, tokens, created_at, expire_at) "
      "VALUES(?, ?, ?, ?, ?, ?, ?) ON CONFLICT(user_id, piggy_id) DO UPDATE SET "
      "segment = excluded.segment, coins = excluded.coins, tokens = excluded.tokens, "
      "created_at = excluded.created_at, expire_at = excluded.expire_at, filled_at = NULL",
      player.Id(), piggy.id, piggy.segment, piggy.coins, piggy.tokens,
      piggy.created.ToUnixSeconds(), piggy.expires.ToUnixSeconds());
  ForgetShares(call, player, piggy.id);
  return piggy;
}

/// The player's piggy of these rules, made on the first ask and again after its period.
Piggy Current(Call& call, Player& player, const PiggyRules& rules) {
  const auto row = call.Db().QueryRow(
      "SELECT segment, coins, tokens, created_at, expire_at, filled_at FROM piggy_banks "
      "WHERE user_id = ? AND piggy_id = ?",
      player.Id(), rules.id);
  if (!row) return NewPiggy(call, player, rules);
  Piggy piggy{.id = rules.id,
              .segment = static_cast<int>((*row)[0].Int()),
              .coins = (*row)[1].Int(),
              .tokens = (*row)[2].Int(),
              .created = DateTime::FromUnixSeconds((*row)[3].Int()),
              .expires = DateTime::FromUnixSeconds((*row)[4].Int())};
  if (!(*row)[5].IsNull()) piggy.filled = DateTime::FromTicks((*row)[5].Int(), DateTimeKind::Utc);
  if (call.Now() >= piggy.expires) return NewPiggy(call, player, rules);
  return piggy;
}

bool IsFull(const PiggyRules& rules, const Piggy& piggy) {
  return piggy.coins >= rules.Rules(kCoins, piggy.segment).capacity &&
         piggy.tokens >= rules.Rules(kTokens, piggy.segment).capacity;
}

Json CurrencyData(std::string_view id, int64_t amount, int64_t capacity) {
  return Json::Object({{"id", std::string(id)}, {"amount", amount}, {"maxAmount", capacity}});
}

/// Writes the piggy's new amounts, which a match's share only raises or only lowers: full from now
/// where they fill it, and full no more where they take it short of its capacity. Answers whether
/// it filled or emptied.
bool SaveAmounts(Call& call, Player& player, const PiggyRules& rules, const Piggy& piggy,
                 bool wasFull) {
  const bool full = IsFull(rules, piggy);
  call.Db().Execute(
      "UPDATE piggy_banks SET coins = ?, tokens = ?, "
      "filled_at = CASE WHEN ? THEN ? WHEN ? THEN NULL ELSE filled_at END "
      "WHERE user_id = ? AND piggy_id = ?",
      piggy.coins, piggy.tokens, full && !wasFull ? 1 : 0, call.Now().Ticks(),
      wasFull && !full ? 1 : 0, player.Id(), piggy.id);
  return full != wasFull;
}

/// `PiggyData`, as "Piggy_GetData" answers it.
Json ToClient(const PiggyRules& rules, const Piggy& piggy) {
  const auto coins = rules.Rules(kCoins, piggy.segment);
  const auto tokens = rules.Rules(kTokens, piggy.segment);
  const double coinsShare = coins.capacity > 0 ? double(piggy.coins) / coins.capacity : 1;
  const double tokensShare = tokens.capacity > 0 ? double(piggy.tokens) / tokens.capacity : 1;
  return Json::Object(
      {{"id", piggy.id},
       {"expireDate", piggy.expires.ToString("O")},
       {"creationDate", piggy.created.ToString("O")},
       {"fillPercentage", std::min(1.0, std::min(coinsShare, tokensShare)) * 100},
       {"currencyData", Json::Array({CurrencyData(kCoins, piggy.coins, coins.capacity),
                                     CurrencyData(kTokens, piggy.tokens, tokens.capacity)})},
       {"segmentationValue", piggy.segment}});
}

/// `PiggyBank`, as the open answer carries it.
Json ToBank(const Piggy& piggy) {
  return Json::Object({{"_id", piggy.id},
                       {"league", piggy.segment},
                       {"coins", piggy.coins},
                       {"tokens", piggy.tokens},
                       {"dates", Json::Object({{"start", piggy.created.ToString("O")},
                                               {"end", piggy.expires.ToString("O")}})}});
}

/// The quick notification "PiggyBank": one for each full piggy of the player, due since the
/// first of them filled.
Json Hook(Call& call, const std::string& userId) {
  Player player(call, userId);
  int full = 0;
  Optional<DateTime> since;
  for (const auto& rules : AllRules(call)) {
    const Piggy piggy = Current(call, player, rules);
    if (!IsFull(rules, piggy)) continue;
    ++full;
    // One that filled before the moment was kept has been full since its start at the latest.
    const DateTime filled = piggy.filled.ValueOr(piggy.created);
    if (!since || filled < *since) since = filled;
  }
  return QuickNotificationSince(kQuickNotification, since, full);
}

/// Pays the contents, and starts again with what the house gives.
Piggy Break(Call& call, Player& player, const PiggyRules& rules) {
  const Piggy piggy = Current(call, player, rules);
  if (piggy.coins > 0) player.Add(kCoins, piggy.coins);
  if (piggy.tokens > 0) player.Add(kTokens, piggy.tokens);
  const Piggy fresh = NewPiggy(call, player, rules);
  if (IsFull(rules, piggy)) PushQuickNotifications(call);
  return fresh;
}

Json GetData(Call& call, const Json& request) {
  const Json& ids = request["piggyIds"];
  if (ids.Count() > kMaxPiggyIds) throw BadRequest("Too many piggy ids");
  Player player(call);
  Json piggys = Json::Array();
  auto add = [&](const PiggyRules& rules) {
    piggys.Add(ToClient(rules, Current(call, player, rules)));
  };
  for (const Json& id : ids.Items()) {
    const std::string piggyId = id.StringOr("");
    if (piggyId.size() > kMaxIdLength) throw BadRequest("The piggy id is too long");
    if (piggyId.empty()) {
      for (const auto& rules : AllRules(call)) add(rules);
    } else if (const auto rules = RulesOf(call, piggyId)) {
      add(*rules);
    }
  }
  return Json::Object({{"piggys", piggys}});
}

/// Each match adds a share of what its table costs, at most so much a match and up to capacity.
void AddMatchShare(Call& call, const MatchReport& match, Json& answer) {
  Player player(call);
  int64_t coinsCost = 0;
  int64_t tokensCost = 0;
  // The start tells the table's own cost, which a table played at a multiplier costs so many times.
  const int64_t times = std::max(1, match.stakes.tableMultiplier);
  for (const Amount& cost : match.stakes.cost) {
    if (cost.CurrencyId() == "coins") coinsCost += cost.value * times;
    if (cost.CurrencyId() == "tokens") tokensCost += cost.value * times;
  }
  Json piggys = Json::Array();
  if (coinsCost <= 0 && tokensCost <= 0) {
    for (const auto& rules : AllRules(call))
      piggys.Add(ToClient(rules, Current(call, player, rules)));
    answer.Set("piggys", piggys);
    return;
  }
  auto share = [](const rules::PiggySegmentRules& rules, int64_t cost, int64_t saved) {
    const int64_t added = std::min(RoundToInt64(double(cost) * rules.multiplier), rules.perMatch);
    return std::max(saved, std::min(saved + std::max<int64_t>(added, 0), rules.capacity));
  };
  bool filled = false;
  for (const auto& rules : AllRules(call)) {
    Piggy piggy = Current(call, player, rules);
    const bool wasFull = IsFull(rules, piggy);
    const int64_t coinsBefore = piggy.coins;
    const int64_t tokensBefore = piggy.tokens;
    piggy.coins = share(rules.Rules(kCoins, piggy.segment), coinsCost, piggy.coins);
    piggy.tokens = share(rules.Rules(kTokens, piggy.segment), tokensCost, piggy.tokens);
    const bool fills = SaveAmounts(call, player, rules, piggy, wasFull);
    // Kept by match, so that a match refunded or called off takes its own share back.
    if (piggy.coins > coinsBefore || piggy.tokens > tokensBefore) {
      call.Db().Execute(
          "INSERT OR IGNORE INTO piggy_match_shares(user_id, match_id, piggy_id, coins, tokens) "
          "VALUES(?, ?, ?, ?, ?)",
          player.Id(), match.matchId, piggy.id, piggy.coins - coinsBefore,
          piggy.tokens - tokensBefore);
    }
    filled |= fills;
    piggys.Add(ToClient(rules, piggy));
  }
  // The device shows the piggies of this match without asking again.
  answer.Set("piggys", piggys);
  if (filled) PushQuickNotifications(call);
}

/// A match that never ended and whose cost came back saved nothing: the share that it added is
/// taken back, once, from the piggy that it went into, as far as that piggy still holds it. A piggy
/// paid out or started again since holds none of it.
void TakeBackMatchShare(Call& call, const MatchReport& match, Json& /*answer*/) {
  Player player(call);
  bool emptied = false;
  for (const auto& rules : AllRules(call)) {
    Piggy piggy = Current(call, player, rules);
    const auto row = call.Db().QueryRow(
        "SELECT coins, tokens FROM piggy_match_shares "
        "WHERE user_id = ? AND match_id = ? AND piggy_id = ?",
        player.Id(), match.matchId, piggy.id);
    if (!row) continue;
    call.Db().Execute(
        "DELETE FROM piggy_match_shares WHERE user_id = ? AND match_id = ? AND piggy_id = ?",
        player.Id(), match.matchId, piggy.id);
    const bool wasFull = IsFull(rules, piggy);
    piggy.coins -= std::clamp<int64_t>((*row)[0].Int(), 0, piggy.coins);
    piggy.tokens -= std::clamp<int64_t>((*row)[1].Int(), 0, piggy.tokens);
    emptied |= SaveAmounts(call, player, rules, piggy, wasFull);
  }
  if (emptied) PushQuickNotifications(call);
}

/// A match that ended was played: its share stays for good.
void KeepMatchShare(Call& call, const MatchReport& match, Json& /*answer*/) {
  call.Db().Execute("DELETE FROM piggy_match_shares WHERE user_id = ? AND match_id = ?",
                    call.UserId(), match.matchId);
}

/// A free opening pays only a piggy that no purchasable breaks: one that is sold is bought.
/// The piggy it leaves is empty until its period ends, so the house's starting amount is given
/// once a period and not at every opening; an empty piggy pays nothing.
Redemption RedeemPiggy(Call& call, const Json& data) {
  const std::string piggyId = data.IsString() ? data.AsString() : data["piggyId"].StringOr("");
  if (piggyId.empty() || piggyId.size() > kMaxIdLength) throw BadRequest("No piggy id");
  const auto rules = RulesOf(call, piggyId);
  if (!rules) throw NotFound("No such piggy");
  Player player(call);
  Piggy piggy = Current(call, player, *rules);
  if (!rules->VirtualGood(piggy.segment).empty()) return {};
  if (piggy.coins <= 0 && piggy.tokens <= 0) return {};
  const bool wasFull = IsFull(*rules, piggy);
  if (piggy.coins > 0) player.Add(kCoins, piggy.coins);
  if (piggy.tokens > 0) player.Add(kTokens, piggy.tokens);
  piggy.coins = 0;
  piggy.tokens = 0;
  call.Db().Execute(
      "UPDATE piggy_banks SET coins = 0, tokens = 0, filled_at = NULL "
      "WHERE user_id = ? AND piggy_id = ?",
      player.Id(), piggy.id);
  ForgetShares(call, player, piggy.id);
  if (wasFull) PushQuickNotifications(call);
  return {.redeemed = true, .data = ToBank(piggy)};
}

/// Buying a piggy's purchasable breaks it: once for each transaction, as the grant runs once.
void BreakBought(Call& call, PurchaseGrant& grant) {
  const std::string shortCode =
      grant.purchasable.properties["shortCode"].StringOr(grant.purchasable.id);
  for (const auto& rules : AllRules(call)) {
    const Piggy piggy = Current(call, grant.player, rules);
    const std::string virtualGood = rules.VirtualGood(piggy.segment);
    if (virtualGood != shortCode && virtualGood != grant.purchasable.id) continue;
    Break(call, grant.player, rules);
    if (piggy.coins > 0) grant.rewards.Add(Json::Object({{"id", kCoins}, {"amount", piggy.coins}}));
    if (piggy.tokens > 0) {
      grant.rewards.Add(Json::Object({{"id", kTokens}, {"amount", piggy.tokens}}));
    }
  }
}

}  // namespace

void InstallPiggy(ServerBuilder& server) {
  server.Config<PiggyRules>(kConfigType);
  server.Schema("piggy", {R"(
    CREATE TABLE piggy_banks(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      piggy_id TEXT NOT NULL,
      segment INTEGER NOT NULL,
      coins INTEGER NOT NULL,
      tokens INTEGER NOT NULL,
      created_at INTEGER NOT NULL,
      expire_at INTEGER NOT NULL,
      PRIMARY KEY(user_id, piggy_id));
  )",
                          "ALTER TABLE piggy_banks ADD COLUMN filled_at INTEGER",
                          R"(
    CREATE TABLE piggy_match_shares(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      match_id TEXT NOT NULL,
      piggy_id TEXT NOT NULL,
      coins INTEGER NOT NULL,
      tokens INTEGER NOT NULL,
      PRIMARY KEY(user_id, match_id, piggy_id));
  )"});
  server.Rpc("Piggy_GetData", GetData);
  server.Use<MatchHooks>().started.push_back(AddMatchShare);
  server.Use<MatchHooks>().ended.push_back(KeepMatchShare);
  server.Use<MatchHooks>().refunded.push_back(TakeBackMatchShare);
  server.Use<RewardKinds>().handlers.Add("PiggyBankReward", RedeemPiggy);
  server.Use<QuickNotifications>().makers.push_back(Hook);
  server.Use<PurchaseHooks>().granted.push_back(BreakBought);
}

}  // namespace tresk::server
