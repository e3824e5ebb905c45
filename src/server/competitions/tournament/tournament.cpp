#include "server/competitions/tournament/tournament.h"

#include "platform/base/format.h"
#include "server/calendar/calendar.h"
#include "server/competitions/club_chest/club_chest.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/food_truck/food_truck_rules.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr std::string_view kEventType = "tournament";
constexpr std::string_view kFreeMatchHint = "Tournament";
constexpr int kMaxMatches = 100;

struct TournamentSchedule : calendar::Schedule {};

/// The published "tournament", of which the server reads the phases and when a run may go on.
struct TournamentLadder {
  struct Phase {
    void Fields(Archive& field) {
      field("name", name);
      field("matches", matches);
    }
    std::string name;
    int matches = 0;
  };

  void Fields(Archive& field) {
    field("matches", matches);
    field("minMatchWon", minMatchWon);
    field("intermediatePrizeIAP", intermediatePrizeIAP);
  }
  void Validate() const {
    if (matches.IsEmpty()) throw FormatError("The tournament needs its phases");
    if (matches.Any([](const Phase& phase) { return phase.matches <= 0; }) ||
        Total() > kMaxMatches) {
      throw FormatError("Each phase of the tournament has its matches");
    }
  }
  int Total() const { return matches.Sum(&Phase::matches); }

  List<Phase> matches;
  int minMatchWon = 0;
  std::string intermediatePrizeIAP;
};

/// One prize as the client reads it: coins and tokens by their type, an emoji or a cup by the
/// currency of its short code, a food truck ingredient by its `ingredientId`. An emoji shows the
/// picture of `previewID`, `emojiNumber` of them for each unit.
struct Prize {
  void Fields(Archive& field) {
    field("type", type);
    field("value", value);
    field("shortCode", shortCode);
    field("emojiNumber", emojiNumber);
    field("previewID", previewID);
    field("ingredientId", ingredientId);
  }
  std::string CurrencyId() const {
    if (!shortCode.empty()) return shortCode;
    if (type == kIngredientPrize) return food_truck::IngredientKey(ingredientId);
    return Amount{.type = type}.CurrencyId();
  }

  static constexpr char kIngredientPrize[] = "FoodTruckIngredient";

  std::string type;
  int64_t value = 0;
  std::string shortCode;
  int64_t emojiNumber = 1;
  int64_t previewID = 0;
  std::string ingredientId;
};

struct Rung {
  void Fields(Archive& field) {
    field("minVictories", minVictories);
    field("prizesFree", prizesFree);
    field("prizesIAP", prizesIAP);
  }
  int minVictories = 0;
  List<Prize> prizesFree;
  List<Prize> prizesIAP;
};

/// The server-only "tournamentRules": the tables, the prizes and the items that the purchases give.
struct TournamentRules {
  void Fields(Archive& field) {
    field("tableId", tableId);
    field("freeTableId", freeTableId);
    field("cupName", cupName);
    field("title", title);
    field("prizes", prizes);
    field("intermediatePrizes", intermediatePrizes);
    field("teamEventV2Points", teamEventV2Points);
    field("continueItem", continueItem);
    field("resetItem", resetItem);
  }
  void Validate() const {
    if (tableId.empty() || freeTableId.empty())
      throw FormatError("The tournament needs its tables");
    if (continueItem.empty() || resetItem.empty()) {
      throw FormatError("The tournament needs the items of its continue and its reset");
    }
    for (int i = 1; i < intermediatePrizes.Count(); ++i) {
      if (intermediatePrizes[i].minVictories <= intermediatePrizes[i - 1].minVictories) {
        throw FormatError("The intermediate prizes go up by their thresholds");
      }
    }
  }
  bool IsTable(std::string_view id) const { return id == tableId || id == freeTableId; }

  std::string tableId;
  std::string freeTableId;
  std::string cupName;
  std::string title;
  List<Prize> prizes;
  List<Rung> intermediatePrizes;
  int teamEventV2Points = 0;
  std::string continueItem;
  std::string resetItem;
};

/// One player's run in one tournament.
struct Run {
  void Fields(Archive& field) {
    field("won", won);
    field("lostLast", lostLast);
    field("drawLast", drawLast);
    field("redeemed", redeemed);
    field("encountered", encountered);
    field("prizeWins", prizeWins);
    field("redeemedFree", redeemedFree);
    field("redeemedIAP", redeemedIAP);
    field("pass", pass);
    field("freeDay", freeDay);
    field("opponent", opponent);
    field("match", match);
    field("leftMatch", leftMatch);
  }
  bool Stopped() const { return lostLast || drawLast; }

  int won = 0;
  bool lostLast = false;
  bool drawLast = false;
  bool redeemed = false;
  Json encountered = Json::Array();
  int prizeWins = 0;
  List<int> redeemedFree;
  List<int> redeemedIAP;
  bool pass = false;
  /// The day of the last free match, as "yyyy-MM-dd".
  std::string freeDay;
  /// The other player of the match under way.
  std::string opponent;
  /// The match under way, from its start to its end.
  std::string match;
  /// The match left before its end that stopped the run.
  std::string leftMatch;
};

Run Load(Call& call, std::string_view userId, std::string_view instanceId) {
  const auto state = call.Db().QueryValue(
      "SELECT state FROM tournament_runs WHERE user_id = ? AND instance_id = ?", userId,
      instanceId);
  if (state.IsNull()) return {};
  return FromJson<Run>(state.Text(), JsonMode::Plain);
}

/// A match of the run that was started and never ended was left before its end: the device
/// reports nothing of it, and it stops the run as a loss would. One given back by a refund counts
/// for nothing, and one whose end still comes counts as it was played (`CountMatch`), against the
/// opponent kept for it.
bool CountALeftMatch(Call& call, std::string_view userId, Run& run) {
  if (run.match.empty()) return false;
  const auto open = call.Db().QueryValue(
      "SELECT end_answer IS NULL AND refunded = 0 FROM played_matches "
      "WHERE user_id = ? AND match_id = ?",
      userId, run.match);
  if (!open.IsNull() && open.Int() != 0 && !run.Stopped()) {
    run.lostLast = true;
    run.leftMatch = run.match;
  } else {
    run.opponent.clear();
  }
  run.match.clear();
  return true;
}

void SaveRun(Call& call, std::string_view userId, const calendar::Instance& instance,
             const Run& run) {
  calendar::Open(call, kEventType, instance);
  call.Db().Execute(
      "INSERT INTO tournament_runs(user_id, instance_id, state) VALUES(?, ?, ?) "
      "ON CONFLICT(user_id, instance_id) DO UPDATE SET state = excluded.state",
      userId, instance.id, ToJson(run, JsonMode::Plain));
}

std::string Today(Call& call) { return call.Now().ToString("yyyy-MM-dd"); }

bool Completed(Call& call, const Run& run) {
  return run.won >= call.Config<TournamentLadder>().Total();
}
bool NextMatchFree(Call& call, const Run& run) { return run.freeDay != Today(call); }
bool CanContinue(Call& call, const Run& run) {
  return run.Stopped() && run.won >= call.Config<TournamentLadder>().minMatchWon;
}

void Pay(Player& player, const List<Prize>& prizes) {
  for (const Prize& prize : prizes) player.Add(prize.CurrencyId(), prize.value);
}

/// `TournamentStatus`.
Json StatusOf(Call& call, const Run& run) {
  const auto& rules = call.Config<TournamentRules>();
  Json rungs = Json::Array();
  for (const Rung& rung : rules.intermediatePrizes) {
    rungs.Add(Json::Object({{"minVictories", rung.minVictories},
                            {"redeemedIAP", run.redeemedIAP.Contains(rung.minVictories)},
                            {"redeemedFree", run.redeemedFree.Contains(rung.minVictories)},
                            {"prizesFree", ToJsonValue(rung.prizesFree)},
                            {"prizesIAP", ToJsonValue(rung.prizesIAP)}}));
  }
  return Json::Object({{"won", run.won},
                       {"lost_last", run.lostLast},
                       {"draw_last", run.drawLast},
                       {"canContinue", CanContinue(call, run)},
                       {"redeemed", run.redeemed},
                       {"encountered", run.encountered},
                       {"prizes", ToJsonValue(rules.prizes)},
                       {"nextMatchFree", NextMatchFree(call, run)},
                       {"tableId", rules.tableId},
                       {"freeTableId", rules.freeTableId},
                       {"cupName", rules.cupName},
                       {"title", rules.title},
                       {"intermediatePrizes", rungs},
                       {"intermediatePrizesIAPPurchased", run.pass},
                       {"intermediatePrizesMatchWon", run.prizeWins}});
}

/// The caller's run in the tournament shown now, which a call settles first.
struct Visit {
  explicit Visit(Call& call) : player(call) {
    instance = calendar::ShownNow(call, kEventType);
    if (!instance) return;
    run = Load(call, player.Id(), instance->id);
    if (CountALeftMatch(call, player.Id(), run)) Save(call);
  }
  void Save(Call& call) const { SaveRun(call, player.Id(), *instance, run); }
  Json Answer(Call& call) const {
    return Json::Object(
        {{"userTransaction", player.Transaction()}, {"status", StatusOf(call, run)}});
  }

  Player player;
  Optional<calendar::Instance> instance;
  Run run;
};

// The calls.

Json GetStatus(Call& call) { return Visit(call).Answer(call); }

/// Takes a continue item, bought beforehand, and lets a stopped run go on with its wins.
Json Continue(Call& call) {
  Visit visit(call);
  if (!calendar::ActiveNow(call, kEventType)) throw Conflict("The tournament is not being played");
  if (!CanContinue(call, visit.run)) throw Conflict("The run cannot go on");
  if (!visit.player.TakeItem(call.Config<TournamentRules>().continueItem)) {
    throw Conflict("Nothing bought to continue with");
  }
  visit.run.lostLast = visit.run.drawLast = false;
  visit.run.leftMatch.clear();
  visit.Save(call);
  return visit.Answer(call);
}

/// A new run from the first match; the intermediate prizes keep their progress.
Json Restart(Call& call) {
  Visit visit(call);
  if (!visit.instance) throw Conflict("The tournament is not shown");
  visit.run.won = 0;
  visit.run.lostLast = visit.run.drawLast = visit.run.redeemed = false;
  visit.run.leftMatch.clear();
  visit.run.encountered = Json::Array();
  visit.Save(call);
  return visit.Answer(call);
}

/// Pays every half of a prize that the run reached and the player could take now but has not: the
/// free ones, and the paid ones with the pass. False when nothing was waiting.
bool PayTheReachedPrizes(Call& call, Player& player, Run& run) {
  bool paid = false;
  for (const Rung& rung : call.Config<TournamentRules>().intermediatePrizes) {
    if (run.prizeWins < rung.minVictories) continue;
    if (!run.redeemedFree.Contains(rung.minVictories)) {
      Pay(player, rung.prizesFree);
      run.redeemedFree.Add(rung.minVictories);
      paid = true;
    }
    if (run.pass && !run.redeemedIAP.Contains(rung.minVictories)) {
      Pay(player, rung.prizesIAP);
      run.redeemedIAP.Add(rung.minVictories);
      paid = true;
    }
  }
  return paid;
}

/// Takes a reset item, bought beforehand, and offers the intermediate prizes again from no wins.
/// The prizes that the run reached and that wait untaken are paid first, as the reset would take
/// them away; the answer's transaction carries them.
Json ResetPrizes(Call& call) {
  Visit visit(call);
  if (!visit.instance) throw Conflict("The tournament is not shown");
  if (!visit.player.TakeItem(call.Config<TournamentRules>().resetItem)) {
    throw Conflict("Nothing bought to reset with");
  }
  PayTheReachedPrizes(call, visit.player, visit.run);
  visit.run.prizeWins = 0;
  visit.run.redeemedFree.Clear();
  visit.run.redeemedIAP.Clear();
  visit.Save(call);
  return visit.Answer(call);
}

/// No data: the final chest, once per completed run, with its club chest points. Else one half of
/// an intermediate prize, once, the paid one only with the pass.
Redemption Redeem(Call& call, const Json& data) {
  Visit visit(call);
  const auto& rules = call.Config<TournamentRules>();
  if (!data.IsObject() || data["type"].IsNull()) {
    if (!visit.instance || !Completed(call, visit.run) || visit.run.redeemed) {
      return {.redeemed = false, .data = Json::Object({{"prizes", Json::Array()}})};
    }
    Pay(visit.player, rules.prizes);
    visit.run.redeemed = true;
    visit.Save(call);
    Json answer = Json::Object({{"prizes", ToJsonValue(rules.prizes)}});
    const Json points =
        club_chest::AddTeamEventV2Points(call, visit.player.Id(), rules.teamEventV2Points);
    if (!points.IsNull()) answer.Set("teamEventV2Points", points);
    return {.redeemed = true, .data = answer};
  }
  const std::string type = data["type"].StringOr("");
  if (type != "FREE" && type != "IAP") throw BadRequest("type is not valid");
  const int minVictories =
      static_cast<int>(WholeNumberIn(data["minVictories"], "minVictories", 0, kMaxMatches, -1));
  const Redemption refused{.redeemed = false, .data = Json::Array()};
  const int at = rules.intermediatePrizes.FindIndex(
      [&](const Rung& rung) { return rung.minVictories == minVictories; });
  if (!visit.instance || at < 0 || visit.run.prizeWins < minVictories) return refused;
  const bool paid = type == "IAP";
  List<int>& redeemed = paid ? visit.run.redeemedIAP : visit.run.redeemedFree;
  if (redeemed.Contains(minVictories) || (paid && !visit.run.pass)) return refused;
  const List<Prize>& prizes =
      paid ? rules.intermediatePrizes[at].prizesIAP : rules.intermediatePrizes[at].prizesFree;
  Pay(visit.player, prizes);
  redeemed.Add(minVictories);
  visit.Save(call);
  return {.redeemed = true, .data = ToJsonValue(prizes)};
}

// The matches.

/// The tables open while the tournament is played and the run waits for its next match; the
/// free one once a day.
bool Admits(Call& call, const MatchReport& match) {
  const auto& rules = call.Config<TournamentRules>();
  if (!rules.IsTable(match.stakes.tableId)) return true;
  const auto instance = calendar::PlayedNow(call, kEventType);
  if (!instance) return false;
  Run run = Load(call, call.UserId(), instance->id);
  if (CountALeftMatch(call, call.UserId(), run)) SaveRun(call, call.UserId(), *instance, run);
  if (run.Stopped() || Completed(call, run)) return false;
  return match.stakes.tableId != rules.freeTableId || NextMatchFree(call, run);
}

/// Keeps the other player and uses up the day's free match.
void Started(Call& call, const MatchReport& match, Json&) {
  const auto& rules = call.Config<TournamentRules>();
  if (!rules.IsTable(match.stakes.tableId)) return;
  const auto instance = calendar::ActiveNow(call, kEventType);
  if (!instance) return;
  Run run = Load(call, call.UserId(), instance->id);
  run.opponent.clear();
  for (const Json& id : match.request["players"].Items()) {
    if (id.IsString() && id.AsString() != call.UserId()) {
      run.opponent = id.AsString();
      break;
    }
  }
  run.match = match.matchId;
  if (match.stakes.tableId == rules.freeTableId) run.freeDay = Today(call);
  SaveRun(call, call.UserId(), *instance, run);
  PushQuickNotifications(call);
}

/// A left match whose cost a refund gave back, as when its result never reached the server, or
/// whose start the device called off, no longer stops the run, and the day's free match that it
/// used is there again.
void Refunded(Call& call, const MatchReport& match, Json& told) {
  const auto& rules = call.Config<TournamentRules>();
  if (!rules.IsTable(match.stakes.tableId)) return;
  const auto instance = calendar::ShownNow(call, kEventType);
  if (!instance) return;
  Run run = Load(call, call.UserId(), instance->id);
  if (run.match == match.matchId) {
    run.match.clear();
    run.opponent.clear();
  } else if (run.leftMatch == match.matchId && run.lostLast) {
    run.lostLast = false;
    run.leftMatch.clear();
  } else {
    return;
  }
  if (match.stakes.tableId == rules.freeTableId && run.freeDay == Today(call)) run.freeDay.clear();
  SaveRun(call, call.UserId(), *instance, run);
  told.Set("tournamentRun", true);
}

std::string NameOf(Call& call, const std::string& userId) {
  const auto name = call.Db().QueryValue("SELECT display_name FROM accounts WHERE id = ?", userId);
  return name.IsNull() ? std::string() : name.Text();
}

/// A win moves the run one match on; a loss or a draw stops it. The end of the match that the run
/// counted lost because it had not come yet, sent again by a device that was left meanwhile, counts
/// as it was played.
void CountMatch(Call& call, const MatchReport& match, Json&) {
  if (!call.Config<TournamentRules>().IsTable(match.stakes.tableId)) return;
  const auto instance = calendar::PlayedNow(call, kEventType);
  if (!instance || match.outcome == MatchOutcome::Unfinished) return;
  Run run = Load(call, call.UserId(), instance->id);
  if (run.lostLast && !run.leftMatch.empty() && run.leftMatch == match.matchId) {
    run.lostLast = false;
    run.leftMatch.clear();
  }
  if (run.Stopped() || Completed(call, run)) return;
  if (match.outcome == MatchOutcome::Won) {
    ++run.won;
    ++run.prizeWins;
    run.encountered.Add(Json::Object({{"id", run.opponent}, {"name", NameOf(call, run.opponent)}}));
  } else {
    run.lostLast = match.outcome == MatchOutcome::Lost;
    run.drawLast = match.outcome == MatchOutcome::Draw;
  }
  run.opponent.clear();
  run.match.clear();
  SaveRun(call, call.UserId(), *instance, run);
}

// The pass: bought once per tournament, while it is shown.

bool IsPass(Call& call, const PurchasableConfig& purchasable) {
  return purchasable.id == call.Config<TournamentLadder>().intermediatePrizeIAP;
}

bool MayBuy(Call& call, const PurchasableConfig& purchasable) {
  if (!IsPass(call, purchasable)) return true;
  const Visit visit(call);
  return visit.instance && !visit.run.pass;
}

/// A pass's purchase is for the tournament shown as it starts: that one is kept with the
/// transaction, for the grant.
void KeepTournamentOfPurchase(Call& call, const PurchasableConfig& purchasable,
                              const std::string& transactionId) {
  if (!IsPass(call, purchasable)) return;
  const auto shown = calendar::ShownNow(call, kEventType);
  if (!shown) return;
  KeepRoundOfPurchase(call, kEventType, transactionId,
                      Json::Object({{"id", shown->id}, {"shownAt", call.Now().Ticks()}}));
}

/// The tournament that the pass was bought in, when it is known and no longer shown.
Optional<calendar::Instance> EndedTournamentOf(Call& call, const PurchaseGrant& grant) {
  const auto round = TakeRoundOfPurchase(call, kEventType, grant);
  if (!round) return {};
  const auto bought =
      calendar::ScheduleOf(call, kEventType)
          .VisibleAt(DateTime::FromTicks((*round)["shownAt"].Int64Or(0), DateTimeKind::Utc));
  if (!bought || bought->id != (*round)["id"].StringOr("")) return {};
  const auto shown = calendar::ShownNow(call, kEventType);
  if (shown && shown->id == bought->id) return {};
  return bought;
}

/// The pass opens the paid halves of the tournament it was bought in. Granted once that
/// tournament is over, it pays at once the paid half of every prize that the run reached there,
/// since no screen shows that tournament any more; it is never the next tournament's pass.
void GrantPass(Call& call, PurchaseGrant& grant) {
  if (!IsPass(call, grant.purchasable)) return;
  if (const auto ended = EndedTournamentOf(call, grant)) {
    Run run = Load(call, call.UserId(), ended->id);
    run.pass = true;
    for (const Rung& rung : call.Config<TournamentRules>().intermediatePrizes) {
      if (run.prizeWins < rung.minVictories || run.redeemedIAP.Contains(rung.minVictories)) {
        continue;
      }
      Pay(grant.player, rung.prizesIAP);
      run.redeemedIAP.Add(rung.minVictories);
    }
    SaveRun(call, call.UserId(), *ended, run);
    return;
  }
  Visit visit(call);
  if (!visit.instance) return;
  visit.run.pass = true;
  visit.Save(call);
}

/// "Tournament": the day's free match waits, since the day or the tournament began.
Json FreeMatch(Call& call, const std::string& userId) {
  const auto instance = calendar::ActiveNow(call, kEventType);
  Optional<DateTime> since;
  if (instance) {
    const Run run = Load(call, userId, instance->id);
    if (NextMatchFree(call, run) && !run.Stopped() && !Completed(call, run)) {
      since = std::max(instance->active.start, call.Now().Date());
    }
  }
  return QuickNotificationSince(kFreeMatchHint, since);
}

/// What a run left untaken when the tournament closes is paid then, as no screen shows it any more:
/// the chest of a completed run, and the prizes of the road that the run reached (the paid halves
/// with the pass; a pass granted later pays its own).
void CloseTournament(Call& call, const calendar::Instance& instance) {
  const auto& rules = call.Config<TournamentRules>();
  for (const Row& row :
       call.Db().Query("SELECT user_id FROM tournament_runs WHERE instance_id = ? ORDER BY user_id",
                       instance.id)) {
    const std::string userId = row[0].Text();
    Run run = Load(call, userId, instance.id);
    Player player(call, userId);
    bool paid = PayTheReachedPrizes(call, player, run);
    if (Completed(call, run) && !run.redeemed) {
      Pay(player, rules.prizes);
      run.redeemed = paid = true;
    }
    if (paid) SaveRun(call, userId, instance, run);
  }
}

}  // namespace

void InstallTournament(ServerBuilder& server) {
  calendar::UseCalendar<TournamentSchedule>(server, kEventType, CloseTournament);
  server.Config<TournamentLadder>("tournament");
  server.Config<TournamentRules>("tournamentRules");
  server.Schema("tournament", {R"(
    CREATE TABLE tournament_runs(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      instance_id TEXT NOT NULL,
      state TEXT NOT NULL,
      PRIMARY KEY(user_id, instance_id)) WITHOUT ROWID;
    CREATE INDEX tournament_runs_by_round ON tournament_runs(instance_id))",
                               // The store keeps each purchase's round.
                               "DROP TABLE IF EXISTS tournament_pass_purchases"});
  server.Rpc("Tournament_GetStatus", GetStatus);
  server.Rpc("Tournament_Continue", Continue);
  server.Rpc("Tournament_Restart", Restart);
  server.Rpc("Tournament_IntermediatePrizeReset", ResetPrizes);
  server.Use<RewardKinds>().handlers.Add("TournamentReward", Redeem);
  server.Use<MatchHooks>().admitting.push_back(Admits);
  server.Use<MatchHooks>().started.push_back(Started);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Use<MatchHooks>().refunded.push_back(Refunded);
  server.Use<PurchaseHooks>().starting.push_back(MayBuy);
  server.Use<PurchaseHooks>().opened.push_back(KeepTournamentOfPurchase);
  server.Use<PurchaseHooks>().granted.push_back(GrantPass);
  server.Use<QuickNotifications>().makers.push_back(FreeMatch);
}

}  // namespace tresk::server
