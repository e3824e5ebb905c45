#include "server/progression/super_mission.h"

#include "platform/base/archive.h"
#include "server/calendar/calendar.h"
#include "server/core/server_builder.h"
#include "server/open_app/open_app.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr std::string_view kUserdataKey = "superMission";
constexpr std::string_view kRewardId = "SuperTableMissionReward";
constexpr std::string_view kEventType = "vegas";

/// The weeks of the challenge: each one's active window is a run's `range`.
struct VegasSchedule : calendar::Schedule {};

struct SuperMissionRules {
  void Fields(Archive& field) {
    field("tableId", tableId);
    field("checkpoints", checkpoints);
    field("chests", chests);
  }
  void Validate() const {
    if (tableId.empty()) throw FormatError("The super table is named");
    if (checkpoints.Count() < 2 || chests.Count() != checkpoints.Count()) {
      throw FormatError("Every checkpoint of the super table has its chest");
    }
    for (int i = 0; i < checkpoints.Count(); ++i) {
      if (checkpoints[i] < 1 || (i > 0 && checkpoints[i] <= checkpoints[i - 1])) {
        throw FormatError("The super table's checkpoints ascend from 1");
      }
      if (chests[i].IsEmpty()) throw FormatError("A chest of the super table pays nothing");
    }
  }

  std::string tableId;
  List<int> checkpoints;
  /// By checkpoint: each prize names its client kind ("type") and what it pays ("id", "value").
  List<List<Json>> chests;
};

/// The player's run: the cycle's stars and the chests not yet opened.
Json FreshRun(const SuperMissionRules& rules, int stars) {
  Json chests = Json::Array();
  for (int i = 0; i < rules.chests.Count(); ++i) {
    chests.Add(Json::Object({{"chestIdx", i}, {"prizes", ToJsonValue(rules.chests[i])}}));
  }
  return Json::Object(
      {{"stars", stars}, {"isEnabled", true}, {"prizes", Json::Array()}, {"prizesV2", chests}});
}

/// Pays the chest of the checkpoint that the run's stars stand on, when it is still unopened, and
/// takes it off the run; false when there is none.
bool PayWaitingChest(Player& player, const SuperMissionRules& rules, Json& run) {
  const int stars = static_cast<int>(run["stars"].Int64Or(0));
  const int checkpoint = rules.checkpoints.IndexOf(stars);
  if (checkpoint < 0) return false;
  Json kept = Json::Array();
  bool paid = false;
  for (const Json& chest : run["prizesV2"].Items()) {
    if (!paid && chest["chestIdx"].Int64Or(-1) == checkpoint) {
      for (const Json& prize : rules.chests[checkpoint]) {
        player.Grant(prize["id"].StringOr(""), prize["value"].Int64Or(0));
      }
      paid = true;
    } else {
      kept.Add(chest);
    }
  }
  if (paid) run.Set("prizesV2", kept);
  return paid;
}

Json ReadRun(const Player& player, const SuperMissionRules& rules) {
  const std::string text = player.Data(kUserdataKey);
  return text.empty() ? FreshRun(rules, 0) : Json::Parse(text);
}

void SaveRun(Player& player, const Json& run) { player.SetData(kUserdataKey, run.ToString()); }

/// The run of the week now, saved: a week that is over takes its stars with it, and the next
/// starts at 0. The chest that the stars of the week that is over stood on, which the table
/// waited for, is paid as that week goes, and the others that it did not reach are lost. Outside
/// every week the run is off, and so it is in a week before the run's own, as when the clock goes
/// back: a week is played once.
Json CurrentRun(Call& call, Player& player) {
  const auto& rules = call.Config<SuperMissionRules>();
  Json run = ReadRun(player, rules);
  const auto week = calendar::ActiveNow(call, kEventType);
  const auto played =
      DateTime::TryParse(run["range"]["start"].StringOr(""), DateStyle::RoundtripKind);
  if (!week || (played && *played > week->active.start)) {
    run.Set("isEnabled", false);
    return run;
  }
  if (!played || *played != week->active.start) {
    if (played) PayWaitingChest(player, rules, run);
    run = FreshRun(rules, 0);
    run.Set("range", Json::Object({{"start", week->active.start.ToString("O")},
                                   {"end", week->active.end.ToString("O")}}));
    SaveRun(player, run);
  } else if (!run["isEnabled"].BoolOr(false)) {
    run.Set("isEnabled", true);
    SaveRun(player, run);
  }
  return run;
}

/// Every open-app carries the week's run, a new week's too.
void AddRun(Call& call, Json& answer) {
  if (!answer["user"].IsObject()) return;
  Player player(call);
  Json user = answer["user"];
  user.Set("superMission", CurrentRun(call, player));
  answer.Set("user", user);
}

/// A won match at the super table adds a star, up to the final checkpoint.
void CountWin(Call& call, const MatchReport& match, Json&) {
  const auto& rules = call.Config<SuperMissionRules>();
  if (match.stakes.isTraining || match.outcome != MatchOutcome::Won ||
      match.stakes.tableId != rules.tableId) {
    return;
  }
  Player player(call);
  Json run = CurrentRun(call, player);
  if (!run["isEnabled"].BoolOr(false)) return;
  const int64_t stars = run["stars"].Int64Or(0);
  if (stars >= rules.checkpoints.Last()) return;
  run.Set("stars", stars + 1);
  SaveRun(player, run);
}

/// Pays the chest of the checkpoint that the stars stand on, once.
Redemption Redeem(Call& call, const Json&) {
  const auto& rules = call.Config<SuperMissionRules>();
  Player player(call);
  Json run = CurrentRun(call, player);
  if (!run["isEnabled"].BoolOr(false)) return {.redeemed = false, .data = {}};
  const int checkpoint = rules.checkpoints.IndexOf(static_cast<int>(run["stars"].Int64Or(0)));
  if (!PayWaitingChest(player, rules, run)) return {.redeemed = false, .data = {}};
  // After the final chest the stars start again, with every chest to earn anew.
  if (checkpoint == rules.checkpoints.Count() - 1) {
    const Json range = run["range"];
    run = FreshRun(rules, 0);
    run.Set("range", range);
  }
  SaveRun(player, run);
  return {.redeemed = true, .data = {}};
}

}  // namespace

void InstallSuperMission(ServerBuilder& server) {
  server.Config<SuperMissionRules>("superMissionRules");
  calendar::UseCalendar<VegasSchedule>(server, kEventType, [](Call&, const calendar::Instance&) {});
  server.Use<OpenAppHooks>().opened.push_back(AddRun);
  server.Use<MatchHooks>().ended.push_back(CountWin);
  server.Use<RewardKinds>().handlers.Add(std::string(kRewardId), Redeem);
}

}  // namespace tresk::server
