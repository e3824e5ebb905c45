#include "server/events/all_you_can_win.h"

#include <algorithm>

#include "platform/base/format.h"
#include "server/calendar/calendar.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr std::string_view kEventType = "allYouCanWin";
constexpr int kMaxLength = 100;

struct AycwSchedule : calendar::Schedule {};

/// The published "aycw", of which the server reads the stalk, the tables and the continue.
struct AycwConfig {
  struct Table {
    void Fields(Archive& field) {
      field("league", league);
      field("tableId", tableId);
    }
    int league = -1;
    std::string tableId;
  };

  void Fields(Archive& field) {
    field("length", length);
    field("tableIds", tableIds);
    field("continueCurrency", continueCurrency);
  }
  void Validate() const {
    if (length <= 0 || length > kMaxLength) throw FormatError("The stalk needs a length");
    if (tableIds.IsEmpty()) throw FormatError("The event needs a table");
    if (continueCurrency.empty()) throw FormatError("The event needs a currency to continue");
  }

  /// The first row of the player's league, else the last row for any league.
  std::string TableId(int league) const {
    if (const auto own =
            tableIds.FirstOrDefault([&](const Table& row) { return row.league == league; });
        !own.tableId.empty()) {
      return own.tableId;
    }
    return tableIds.Where([](const Table& row) { return row.league == -1; })
        .LastOrDefault()
        .tableId;
  }
  bool IsEventTable(std::string_view tableId) const {
    return tableIds.Any([&](const Table& row) { return row.tableId == tableId; });
  }

  int length = 10;
  List<Table> tableIds;
  std::string continueCurrency;
};

struct Checkpoint {
  void Fields(Archive& field) {
    field("position", position);
    field("prizes", prizes);
  }
  int position = 0;
  List<Amount> prizes;
};

/// The server-only "aycwRules": what each checkpoint holds, and the jackpot box of the top.
struct AycwRules {
  void Fields(Archive& field) {
    field("checkpoints", checkpoints);
    field("jackpotBoxPrizes", jackpotBoxPrizes);
    field("showJackpotPrizes", showJackpotPrizes);
    field("showJackpotBox", showJackpotBox);
  }
  void Validate() const {
    if (checkpoints.IsEmpty() || checkpoints[0].prizes.IsEmpty()) {
      throw FormatError("The first checkpoint needs a prize");
    }
    for (int i = 0; i < checkpoints.Count(); ++i) {
      const bool ascending = i == 0 || checkpoints[i].position > checkpoints[i - 1].position;
      if (checkpoints[i].position <= 0 || !ascending) {
        throw FormatError("The checkpoints must stand above the foot, in order");
      }
      for (const Amount& prize : checkpoints[i].prizes) {
        if (prize.value <= 0 || prize.type.empty()) throw FormatError("A prize needs an amount");
      }
    }
  }

  /// The highest checkpoint reached, or -1.
  int Reached(int step) const {
    int reached = -1;
    for (int i = 0; i < checkpoints.Count(); ++i) {
      if (step >= checkpoints[i].position) reached = i;
    }
    return reached;
  }
  /// What the checkpoints up to the i-th hold together, one amount per currency.
  List<Amount> Aggregated(int i) const {
    List<Amount> sum;
    for (int each = 0; each <= i && each < checkpoints.Count(); ++each)
      Add(sum, checkpoints[each].prizes);
    return sum;
  }
  static void Add(List<Amount>& sum, const List<Amount>& prizes) {
    for (const Amount& prize : prizes) {
      const int at = sum.FindIndex([&](const Amount& held) { return held.type == prize.type; });
      if (at >= 0) {
        sum[at].value += prize.value;
      } else {
        sum.Add(prize);
      }
    }
  }

  List<Checkpoint> checkpoints;
  List<Amount> jackpotBoxPrizes;
  bool showJackpotPrizes = true;
  bool showJackpotBox = true;
};

/// One player's climb in one round.
struct Climb {
  int currentStep = 0;
  bool lastStepLost = false;
  bool redeemed = false;
};

Climb Load(Call& call, std::string_view userId, std::string_view instanceId) {
  const auto row = call.Db().QueryRow(
      "SELECT current_step, last_step_lost, redeemed FROM aycw_climbs "
      "WHERE user_id = ? AND instance_id = ?",
      userId, instanceId);
  if (!row) return {};
  return {static_cast<int>((*row)[0].Int()), (*row)[1].Int() != 0, (*row)[2].Int() != 0};
}

void Save(Call& call, std::string_view userId, const calendar::Instance& instance,
          const Climb& climb) {
  calendar::Open(call, kEventType, instance);
  call.Db().Execute(
      "INSERT INTO aycw_climbs(user_id, instance_id, current_step, last_step_lost, redeemed) "
      "VALUES(?, ?, ?, ?, ?) ON CONFLICT(user_id, instance_id) DO UPDATE SET "
      "current_step = excluded.current_step, last_step_lost = excluded.last_step_lost, "
      "redeemed = excluded.redeemed",
      userId, instance.id, climb.currentStep, climb.lastStepLost ? 1 : 0, climb.redeemed ? 1 : 0);
}

bool IsAtTop(Call& call, const Climb& climb) {
  return climb.currentStep >= call.Config<AycwConfig>().length;
}

/// What a redeem pays now: the insurance of the last checkpoint reached, as the climb shows it
/// held. At the top that is the final prize, of which the jackpot box's prizes are a part, shown
/// on the castle: they are not paid again.
List<Amount> Held(Call& call, const Climb& climb) {
  const auto& rules = call.Config<AycwRules>();
  return rules.Aggregated(rules.Reached(climb.currentStep));
}

/// `AYCWStatus`.
Json StatusOf(Call& call, Player& player, const Climb& climb) {
  const auto& rules = call.Config<AycwRules>();
  const int league = player.League();
  Json checkpoints = Json::Array();
  Json aggregated = Json::Array();
  for (int i = 0; i < rules.checkpoints.Count(); ++i) {
    const Checkpoint& checkpoint = rules.checkpoints[i];
    checkpoints.Add(ToJsonValue(checkpoint));
    aggregated.Add(ToJsonValue(Checkpoint{checkpoint.position, rules.Aggregated(i)}));
  }
  return Json::Object({{"checkpoints", checkpoints},
                       {"checkpointsAggregated", aggregated},
                       {"jackpotBoxPrizes", ToJsonValue(rules.jackpotBoxPrizes)},
                       {"playerData", Json::Object({{"currentStep", climb.currentStep},
                                                    {"lastStepLost", climb.lastStepLost},
                                                    {"redeemed", climb.redeemed},
                                                    {"league", league},
                                                    {"showJackpotPrizes", rules.showJackpotPrizes},
                                                    {"showJackpotBox", rules.showJackpotBox}})},
                       {"tableId", call.Config<AycwConfig>().TableId(league)}});
}

/// The caller's climb in the round shown now, which a call settles first.
struct Visit {
  explicit Visit(Call& call) : player(call) {
    instance = calendar::ShownNow(call, kEventType);
    if (instance) climb = Load(call, player.Id(), instance->id);
  }

  Player player;
  Optional<calendar::Instance> instance;
  Climb climb;
};

Json GetStatus(Call& call) {
  Visit visit(call);
  return Json::Object({{"status", StatusOf(call, visit.player, visit.climb)}});
}

/// Takes one unit of the continue currency, bought beforehand, and lets the climb go on from the
/// step of the loss.
Json Continue(Call& call) {
  Visit visit(call);
  if (!calendar::ActiveNow(call, kEventType)) throw Conflict("The event is not being played");
  if (!visit.climb.lastStepLost) throw Conflict("There is no loss to continue from");
  visit.player.Add(call.Config<AycwConfig>().continueCurrency, -1);
  visit.climb.lastStepLost = false;
  Save(call, visit.player.Id(), *visit.instance, visit.climb);
  return Json::Object({{"userTransaction", visit.player.Transaction()},
                       {"status", StatusOf(call, visit.player, visit.climb)}});
}

/// Starts again from the foot, paying nothing.
Json Reset(Call& call) {
  Visit visit(call);
  if (!visit.instance) throw Conflict("The event is not shown");
  visit.climb = {};
  Save(call, visit.player.Id(), *visit.instance, visit.climb);
  return Json::Object({{"status", StatusOf(call, visit.player, visit.climb)}});
}

/// Below the top, pays the insurance held and starts again from the foot; at the top, pays the
/// final prize once.
Redemption Redeem(Call& call, const Json&) {
  Visit visit(call);
  Json prizes = Json::Array();
  const auto answer = [&](bool redeemed) {
    return Redemption{.redeemed = redeemed,
                      .data = Json::Object({{"status", StatusOf(call, visit.player, visit.climb)},
                                            {"prizes", prizes}})};
  };
  const List<Amount> held = Held(call, visit.climb);
  if (!visit.instance || visit.climb.redeemed || held.IsEmpty()) return answer(false);
  PayAmounts(visit.player, held);
  prizes = ToJsonValue(held);
  if (IsAtTop(call, visit.climb)) {
    visit.climb.redeemed = true;
  } else {
    visit.climb = {};
  }
  Save(call, visit.player.Id(), *visit.instance, visit.climb);
  return answer(true);
}

/// The event's table opens only while a round is played, and not while the climb waits for a
/// continue, has reached the top or has been redeemed.
bool Admits(Call& call, const MatchReport& match) {
  if (!call.Config<AycwConfig>().IsEventTable(match.stakes.tableId)) return true;
  const auto instance = calendar::PlayedNow(call, kEventType);
  if (!instance) return false;
  const Climb climb = Load(call, call.UserId(), instance->id);
  return !climb.lastStepLost && !climb.redeemed && !IsAtTop(call, climb);
}

/// A match counts for the round played when it ends. A loss at the foot costs nothing more.
void CountMatch(Call& call, const MatchReport& match, Json&) {
  if (!call.Config<AycwConfig>().IsEventTable(match.stakes.tableId)) return;
  const auto instance = calendar::PlayedNow(call, kEventType);
  if (!instance) return;
  Climb climb = Load(call, call.UserId(), instance->id);
  if (climb.lastStepLost || climb.redeemed || IsAtTop(call, climb)) return;
  if (match.outcome == MatchOutcome::Won) {
    ++climb.currentStep;
  } else if (climb.currentStep > 0) {
    climb.lastStepLost = true;
  }
  Save(call, call.UserId(), *instance, climb);
}

/// When the round is no longer shown, each player is paid what they held and had not redeemed.
void CloseRound(Call& call, const calendar::Instance& round) {
  for (const Row& row : call.Db().Query("SELECT user_id FROM aycw_climbs WHERE instance_id = ? AND "
                                        "redeemed = 0 ORDER BY user_id",
                                        round.id)) {
    const std::string userId = row[0].Text();
    Climb climb = Load(call, userId, round.id);
    Player player(call, userId);
    PayAmounts(player, Held(call, climb));
    climb.redeemed = true;
    Save(call, userId, round, climb);
  }
}

/// The top of the stalk is its last checkpoint.
void CheckStalk(Call& call) {
  if (call.Config<AycwRules>().checkpoints.Last().position != call.Config<AycwConfig>().length) {
    throw ConfigError("The last checkpoint of \"aycwRules\" must stand at the top of \"aycw\"");
  }
}

}  // namespace

void InstallAllYouCanWin(ServerBuilder& server) {
  calendar::UseCalendar<AycwSchedule>(server, kEventType, CloseRound);
  server.Config<AycwConfig>("aycw");
  server.Config<AycwRules>("aycwRules");
  server.Schema("allYouCanWin", {R"(
    CREATE TABLE aycw_climbs(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      instance_id TEXT NOT NULL,
      current_step INTEGER NOT NULL,
      last_step_lost INTEGER NOT NULL,
      redeemed INTEGER NOT NULL,
      PRIMARY KEY(user_id, instance_id)) WITHOUT ROWID;
    CREATE INDEX aycw_climbs_by_round ON aycw_climbs(instance_id))"});
  server.OnStart(CheckStalk);
  server.Rpc("Aycw_GetStatus", GetStatus);
  server.Rpc("Aycw_Continue", Continue);
  server.Rpc("Aycw_Reset", Reset);
  server.Use<RewardKinds>().handlers.Add("AYCWReward", Redeem);
  server.Use<MatchHooks>().admitting.push_back(Admits);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
}

}  // namespace tresk::server
