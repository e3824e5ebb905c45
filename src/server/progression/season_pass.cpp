#include "server/progression/season_pass.h"

#include <algorithm>

#include "platform/base/format.h"
#include "server/calendar/calendar.h"
#include "server/core/config_store.h"
#include "server/core/refusals.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr std::string_view kEventType = "seasonPass";
constexpr std::string_view kSpecialTablesType = "seasonPassSpecialTables";
constexpr std::string_view kConfigType = "seasonPass";
constexpr std::string_view kChestsType = "seasonPassChests";
constexpr std::string_view kQuickNotification = "SeasonPass";
constexpr std::string_view kTickets = "seasonpass";
constexpr std::string_view kTutorialStep = "flowSeasonPassStep";
constexpr int kMaxTiers = 200;
constexpr int kMaxTutorialStep = 1000;
/// The item of the golden pass, which lasts to the end of the season in which it is granted.
constexpr std::string_view kPassItem = "purchasedPaidPass";

/// Whether the purchasable sells the golden pass.
bool GivesPass(const PurchasableConfig& purchasable) {
  return purchasable.rewards.Any(
      [](const ConfigAmount& reward) { return reward.id == Format("items.{0}", kPassItem); });
}

struct SeasonPassSchedule : calendar::Schedule {};
struct SpecialTablesSchedule : calendar::Schedule {};

struct Tier {
  void Fields(Archive& field) {
    field("unlockPoints", unlockPoints);
    field("freePrizeId", freePrizeId);
    field("paidPrizeId", paidPrizeId);
  }

  int unlockPoints = 0;
  std::string freePrizeId;
  std::string paidPrizeId;
};

/// What the server reads of a season's published "seasonPass".
struct Season {
  void Fields(Archive& field) {
    field("extraPassVG", extraPassVG);
    field("progressionSteps", progressionSteps);
    field("tables", tables);
    field("specialTables", specialTables);
  }
  void Validate() const {
    if (progressionSteps.Count() < 2 || progressionSteps.Count() > kMaxTiers) {
      throw FormatError("A season needs two tiers or more");
    }
    if (Objective() <= 0) throw FormatError("A tier needs points");
    if (extraPassVG.empty()) throw FormatError("A season needs the item of its extra pass");
  }

  int Tiers() const { return progressionSteps.Count(); }
  /// The points of one tier, those of the second.
  int Objective() const { return progressionSteps[1].unlockPoints; }
  bool IsSeasonTable(std::string_view tableId) const {
    return tables.Contains(tableId) || specialTables.Contains(tableId);
  }

  std::string extraPassVG;
  List<Tier> progressionSteps;
  List<std::string> tables;
  List<std::string> specialTables;
};

/// One prize slot, as the client reads it; its prizes are the client's records too.
struct Chest {
  void Fields(Archive& field) {
    field("_id", _id);
    field("preview", preview);
    field("isChest", isChest);
    field("chestPrefabName", chestPrefabName);
    field("prizes", prizes);
  }

  std::string _id;
  std::string preview;
  bool isChest = true;
  std::string chestPrefabName;
  List<Json> prizes;
};

/// The server-only "seasonPassChests" of a season: what each chest holds.
struct SeasonChests {
  void Fields(Archive& field) { field("chests", chests); }

  List<Chest> chests;
};

/// The server-only "seasonPassRules": what matches earn and how the tiers open.
struct SeasonPassRules {
  void Fields(Archive& field) {
    field("pointsForWin", pointsForWin);
    field("pointsForDraw", pointsForDraw);
    field("pointsForLoss", pointsForLoss);
    field("seasonTablesMultiplier", seasonTablesMultiplier);
    field("firstUnlockedTiers", firstUnlockedTiers);
    field("tiersPerUnlock", tiersPerUnlock);
    field("unlockEvery", unlockEvery);
  }
  void Validate() const {
    if (pointsForWin < 0 || pointsForDraw < 0 || pointsForLoss < 0 || seasonTablesMultiplier < 1) {
      throw FormatError("A match earns no negative points");
    }
    if (firstUnlockedTiers < 1 || tiersPerUnlock < 1) throw FormatError("Tiers must open");
    const auto every = calendar::ParseOffset(unlockEvery);
    if (!every || *every < TimeSpan::FromHours(1)) throw FormatError("Tiers open an hour apart");
  }

  int pointsForWin = 25;
  int pointsForDraw = 10;
  int pointsForLoss = 5;
  int seasonTablesMultiplier = 2;
  int firstUnlockedTiers = 10;
  int tiersPerUnlock = 5;
  std::string unlockEvery = "4d";
};

template <class T>
T ReadObject(Call& call, std::string_view type, std::string_view name) {
  const ConfigObject* object = call.Configs().Find(type, name);
  if (!object && name != "default") object = call.Configs().Find(type, "default");
  if (!object) throw NotFound(Format("No configuration {0}.{1}", type, name));
  auto record = FromJsonValue<T>(object->content);
  if constexpr (requires { record.Validate(); }) record.Validate();
  return record;
}

std::string SeasonName(const calendar::Instance& instance) {
  return instance.customData.empty() ? std::string("default") : instance.customData;
}

/// Pays a prize of a chest by its inventory id: "currency.coins", "items.purchasedPaidPass".
void PayPrize(Player& player, const Json& prize) {
  player.Grant(prize["id"].StringOr(""), prize["value"].Int64Or(0));
}

bool IsPayable(const Json& prize) {
  const std::string id = prize["id"].StringOr("");
  return (id.starts_with("currency.") || id.starts_with("items.")) &&
         prize["value"].Int64Or(0) > 0 && prize["value"].Int64Or(0) <= 1'000'000;
}

/// One player's season.
struct Progress {
  int64_t points = 0;
  List<int> standard;
  List<int> extra;
};

Json ListJson(const List<int>& tiers) {
  Json list = Json::Array();
  for (const int tier : tiers) list.Add(tier);
  return list;
}

List<int> ListOf(std::string_view text) {
  List<int> tiers;
  const Json stored = Json::Parse(text);
  for (const Json& tier : stored.Items()) tiers.Add(static_cast<int>(tier.AsInt64()));
  return tiers;
}

Progress Load(Call& call, std::string_view userId, std::string_view seasonId) {
  const auto row = call.Db().QueryRow(
      "SELECT points, standard, extra FROM season_pass WHERE user_id = ? AND season_id = ?", userId,
      seasonId);
  if (!row) return {};
  return {(*row)[0].Int(), ListOf((*row)[1].Text()), ListOf((*row)[2].Text())};
}

void Save(Call& call, std::string_view userId, const calendar::Instance& season,
          const Progress& progress) {
  calendar::Open(call, kEventType, season);
  call.Db().Execute(
      "INSERT INTO season_pass(user_id, season_id, points, standard, extra) VALUES(?, ?, ?, ?, ?) "
      "ON CONFLICT(user_id, season_id) DO UPDATE SET points = excluded.points, "
      "standard = excluded.standard, extra = excluded.extra",
      userId, season.id, progress.points, ListJson(progress.standard).ToString(),
      ListJson(progress.extra).ToString());
}

/// The season shown now, with its configuration and the player's progress in it.
struct Visit {
  Visit(Call& call, std::string_view userId)
      : Visit(call, userId, calendar::ShownNow(call, kEventType)) {}
  /// That season, shown or not.
  Visit(Call& call, std::string_view userId, Optional<calendar::Instance> shown)
      : call(call), userId(userId), instance(std::move(shown)) {
    season = ReadObject<Season>(call, kConfigType, instance ? SeasonName(*instance) : "default");
    if (instance) progress = Load(call, userId, instance->id);
  }

  bool HasPass() const {
    return instance && Player(call, userId).ItemCount(season.extraPassVG) > 0;
  }
  /// The tiers opened by time: a first few at the start, and more every few days.
  int UnlockedTiers() const {
    if (!instance) return 0;
    const auto& rules = call.Config<SeasonPassRules>();
    const int64_t every = calendar::ParseOffset(rules.unlockEvery)->Ticks();
    const int64_t passed = std::max<int64_t>(0, (call.Now() - instance->active.start).Ticks());
    const int64_t unlocks = passed / every;
    return static_cast<int>(std::min<int64_t>(
        season.Tiers(), rules.firstUnlockedTiers + unlocks * rules.tiersPerUnlock));
  }
  DateTime NextUnlock() const {
    const auto& rules = call.Config<SeasonPassRules>();
    const TimeSpan every = *calendar::ParseOffset(rules.unlockEvery);
    const int64_t passed = std::max<int64_t>(0, (call.Now() - instance->active.start).Ticks());
    return instance->active.start +
           TimeSpan::FromTicks((passed / every.Ticks() + 1) * every.Ticks());
  }
  /// The tiers reached: by points, up to those open.
  int CurrentTier() const {
    const int cap = UnlockedTiers();
    return static_cast<int>(std::min<int64_t>(progress.points / season.Objective(), cap));
  }
  /// The points towards the next tier; a full bar where the open tiers end.
  int Objective() const {
    const int objective = season.Objective();
    if (progress.points / objective >= UnlockedTiers()) return objective;
    return static_cast<int>(progress.points % objective);
  }
  int NotRedeemed() const {
    const int reached = CurrentTier();
    int count = reached - progress.standard.Count();
    if (HasPass()) count += reached - progress.extra.Count();
    return std::max(0, count);
  }

  Call& call;
  std::string userId;
  Optional<calendar::Instance> instance;
  Season season;
  Progress progress;
};

/// `SeasonPassData`.
Json StatusOf(const Visit& visit) {
  const auto chests = ReadObject<SeasonChests>(
      visit.call, kChestsType, visit.instance ? SeasonName(*visit.instance) : "default");
  const int unlocked = visit.UnlockedTiers();
  const bool allOpen = !visit.instance || unlocked >= visit.season.Tiers();
  return Json::Object({{"nextUnlock", allOpen ? std::string() : visit.NextUnlock().ToString("O")},
                       {"objective", visit.instance ? visit.Objective() : 0},
                       {"currentTier", visit.CurrentTier()},
                       {"unlockedTiers", unlocked},
                       {"tutorialStep", Player(visit.call, visit.userId).DataInt(kTutorialStep)},
                       {"redeemed", Json::Object({{"standard", ListJson(visit.progress.standard)},
                                                  {"extra", ListJson(visit.progress.extra)}})},
                       {"chests", ToJsonValue(chests.chests)}});
}

/// `SeasonPass_HintData`, the data of the quick notification, due since the season came to be
/// shown.
Json Hint(Call& call, const std::string& userId) {
  const Visit visit(call, userId);
  const bool shown = visit.instance.HasValue();
  Json data = Json::Object({{"hasPass", visit.HasPass()},
                            {"objective", shown ? visit.Objective() : 0},
                            {"nextTier", 0},
                            {"completed", visit.CurrentTier() >= visit.season.Tiers()},
                            {"notRedeemed", visit.NotRedeemed()},
                            {"targetScore", visit.season.Objective()}});
  const int objective = shown ? visit.Objective() : 0;
  data.Set("nextTier",
           objective != visit.season.Objective() ? visit.CurrentTier() + 1 : visit.CurrentTier());
  const Optional<DateTime> since =
      shown ? Optional<DateTime>(visit.instance->visible.start) : Optional<DateTime>();
  return QuickNotificationSince(kQuickNotification, since, 1, data.ToString());
}

Json GetData(Call& call) { return StatusOf(Visit(call, call.UserId())); }

/// Pays one lane of a tier that the player has reached and that is open, once, and the golden
/// lane only with the pass. Anything else pays nothing and says so by an empty list.
Json RedeemPrize(Call& call, const Json& request) {
  Visit visit(call, call.UserId());
  const bool free = request["isFreePass"].BoolOr(true);
  const int tier =
      static_cast<int>(WholeNumberIn(request["prizeIndex"], "prizeIndex", 0, kMaxTiers, -1));
  Player player(call);
  const auto answer = [&](Json prizes) {
    return Json::Object({{"userTransaction", player.Transaction()}, {"prizes", std::move(prizes)}});
  };
  if (!visit.instance || tier < 0 || tier >= visit.season.Tiers()) return answer(Json::Array());
  List<int>& lane = free ? visit.progress.standard : visit.progress.extra;
  const bool reached = tier < visit.CurrentTier() && tier < visit.UnlockedTiers();
  if (!reached || lane.Contains(tier) || (!free && !visit.HasPass())) return answer(Json::Array());

  const Tier& step = visit.season.progressionSteps[tier];
  const std::string& chestId = free ? step.freePrizeId : step.paidPrizeId;
  const auto chests = ReadObject<SeasonChests>(call, kChestsType, SeasonName(*visit.instance));
  const int at = chests.chests.FindIndex([&](const Chest& chest) { return chest._id == chestId; });
  if (at < 0) return answer(Json::Array());
  Json prizes = Json::Array();
  for (const Json& prize : chests.chests[at].prizes) {
    PayPrize(player, prize);
    prizes.Add(prize);
  }
  lane.Add(tier);
  Save(call, call.UserId(), *visit.instance, visit.progress);
  PushQuickNotifications(call);
  return answer(prizes);
}

Json SetTutorialStep(Call& call, const Json& request) {
  const int64_t step = WholeNumberIn(request["step"], "step", 0, kMaxTutorialStep, -1);
  if (step < 0) throw BadRequest("No step");
  Player(call).SetData(kTutorialStep, std::to_string(step));
  return Json::Object({{"success", true}});
}

/// A season's table is free to a holder of the pass; to others it costs its tickets, and a
/// player without enough is refused before the charge.
void WaiveTickets(Call& call, Stakes& stakes) {
  const Visit visit(call, call.UserId());
  if (!visit.season.IsSeasonTable(stakes.tableId) || !visit.HasPass()) return;
  stakes.cost = stakes.cost.Where([](const Amount& cost) { return cost.CurrencyId() != kTickets; });
}

/// The season's tables open only while a season is played.
bool Admits(Call& call, const MatchReport& match) {
  const Visit visit(call, call.UserId());
  if (!visit.season.IsSeasonTable(match.stakes.tableId)) return true;
  return calendar::ActiveNow(call, kEventType).HasValue();
}

/// Every match but training earns points while a season is played; double at its tables.
void CountMatch(Call& call, const MatchReport& match, Json&) {
  if (match.stakes.isTraining) return;
  const auto active = calendar::PlayedNow(call, kEventType);
  if (!active) return;
  Visit visit(call, call.UserId());
  if (!visit.instance || visit.instance->id != active->id) return;
  const auto& rules = call.Config<SeasonPassRules>();
  int points = match.outcome == MatchOutcome::Won    ? rules.pointsForWin
               : match.outcome == MatchOutcome::Draw ? rules.pointsForDraw
                                                     : rules.pointsForLoss;
  if (visit.season.IsSeasonTable(match.stakes.tableId)) points *= rules.seasonTablesMultiplier;
  const int64_t most = static_cast<int64_t>(visit.season.Tiers()) * visit.season.Objective();
  visit.progress.points = std::min(most, visit.progress.points + points);
  Save(call, call.UserId(), *active, visit.progress);
  PushQuickNotifications(call);
}

/// The pass lasts to the end of the season in which it is granted, bought or given: to the end of
/// the day past its matches, while its prizes are still paid and its screen says "until" that day.
DateTime PassExpiry(Call& call) {
  const auto season = calendar::VisibleNow(call, kEventType);
  return season ? season->visible.end : call.Now();
}

/// A pass's purchase is for the season shown as it starts: that one is kept with the
/// transaction, for the grant.
void KeepSeasonOfPurchase(Call& call, const PurchasableConfig& purchasable,
                          const std::string& transactionId) {
  if (!GivesPass(purchasable)) return;
  const auto season = calendar::ShownNow(call, kEventType);
  if (!season) return;
  KeepRoundOfPurchase(call, kEventType, transactionId,
                      Json::Object({{"id", season->id}, {"shownAt", call.Now().Ticks()}}));
}

/// A player who holds the pass is sold no second one, which would open nothing more: the store
/// is not paid twice for one season. Nor while another purchase of the pass may still be paid by
/// the store, as the same account's other game may be buying it: the store's money would be
/// granted all the same, for nothing. That one blocks the pass for a few minutes at most, as one
/// whose decline never reached the server would.
bool SellsPass(Call& call, const PurchasableConfig& purchasable) {
  if (!GivesPass(purchasable)) return true;
  if (Player(call).ItemCount(kPassItem) > 0) return false;
  const auto& catalogue = call.Config<PurchasingCatalogue>();
  return !StorePurchasesUnderWay(call).Any([&](const std::string& id) {
    const auto* other = catalogue.Find(id);
    return other && GivesPass(*other);
  });
}

/// A pass bought in a season that has ended by its grant is that season's: the pass granted for
/// the season shown now is taken back, and what the bought one opens of its own season, the
/// golden lane of every tier reached there and not taken, is paid at once, since no screen shows
/// that season any more. The next season's pass is never paid with the last one's money.
void PassOfItsSeason(Call& call, PurchaseGrant& grant) {
  if (!GivesPass(grant.purchasable)) return;
  const auto round = TakeRoundOfPurchase(call, kEventType, grant);
  if (!round) return;
  const auto bought =
      calendar::ScheduleOf(call, kEventType)
          .VisibleAt(DateTime::FromTicks((*round)["shownAt"].Int64Or(0), DateTimeKind::Utc));
  if (!bought || bought->id != (*round)["id"].StringOr("")) return;
  const auto shown = calendar::ShownNow(call, kEventType);
  if (shown && shown->id == bought->id) return;
  Visit visit(call, call.UserId(), bought);
  grant.player.TakeItem(visit.season.extraPassVG);
  grant.rewards.EditItems().RemoveAll([&](const Json& reward) {
    return reward["id"].StringOr("") == Format("items.{0}", visit.season.extraPassVG);
  });
  const auto chests = ReadObject<SeasonChests>(call, kChestsType, SeasonName(*bought));
  const int reached = std::min(visit.CurrentTier(), visit.season.Tiers());
  for (int tier = 0; tier < reached; ++tier) {
    if (visit.progress.extra.Contains(tier)) continue;
    const std::string& chestId = visit.season.progressionSteps[tier].paidPrizeId;
    const int at =
        chests.chests.FindIndex([&](const Chest& chest) { return chest._id == chestId; });
    if (at < 0) continue;
    for (const Json& prize : chests.chests[at].prizes) {
      PayPrize(grant.player, prize);
      grant.rewards.Add(Json::Object({{"id", prize["id"]}, {"amount", prize["value"]}}));
    }
    visit.progress.extra.Add(tier);
  }
  Save(call, call.UserId(), *bought, visit.progress);
}

/// What is left unredeemed when a season ends is gone: nothing to pay.
void CloseSeason(Call&, const calendar::Instance&) {}

void CheckSeasons(Call& call) {
  ReadObject<Season>(call, kConfigType, "default");
  ReadObject<SeasonChests>(call, kChestsType, "default");
  const auto& schedule = calendar::ScheduleOf(call, kEventType);
  for (const std::string& name : schedule.customDataCycle) {
    const Season season = ReadObject<Season>(call, kConfigType, name);
    const auto chests = ReadObject<SeasonChests>(call, kChestsType, name);
    for (const Tier& tier : season.progressionSteps) {
      for (const std::string& id : {tier.freePrizeId, tier.paidPrizeId}) {
        const int at = chests.chests.FindIndex([&](const Chest& chest) { return chest._id == id; });
        if (at < 0) {
          throw ConfigError(Format("The season \"{0}\" names no chest \"{1}\"", name, id));
        }
        if (chests.chests[at].prizes.IsEmpty() || !chests.chests[at].prizes.All(IsPayable)) {
          throw ConfigError(Format("The chest \"{0}\" of \"{1}\" pays nothing", id, name));
        }
      }
    }
  }
}

}  // namespace

void InstallSeasonPass(ServerBuilder& server) {
  calendar::UseCalendar<SeasonPassSchedule>(server, kEventType, CloseSeason);
  calendar::UseCalendar<SpecialTablesSchedule>(server, kSpecialTablesType, CloseSeason);
  server.Config<SeasonPassRules>("seasonPassRules");
  server.Schema("seasonPass", {R"(
    CREATE TABLE season_pass(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      season_id TEXT NOT NULL,
      points INTEGER NOT NULL,
      standard TEXT NOT NULL,
      extra TEXT NOT NULL,
      PRIMARY KEY(user_id, season_id)) WITHOUT ROWID)",
                               // The store keeps each purchase's round.
                               "DROP TABLE IF EXISTS season_pass_purchases"});
  server.OnStart(CheckSeasons);
  server.Rpc("SeasonPass_GetData", GetData);
  server.Rpc("SeasonPass_RedeemPrize", RedeemPrize);
  server.Rpc("SeasonPass_SetTutorialStep", SetTutorialStep);
  server.Use<MatchHooks>().pricing.push_back(WaiveTickets);
  server.Use<MatchHooks>().admitting.push_back(Admits);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Use<QuickNotifications>().makers.push_back(Hint);
  server.Use<ItemLifetimes>().byType.Add(std::string(kPassItem), PassExpiry);
  server.Use<PurchaseHooks>().starting.push_back(SellsPass);
  server.Use<PurchaseHooks>().opened.push_back(KeepSeasonOfPurchase);
  server.Use<PurchaseHooks>().granted.push_back(PassOfItsSeason);
}

}  // namespace tresk::server
