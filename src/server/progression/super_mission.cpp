#include "server/progression/super_mission.h"

#include "platform/base/archive.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr std::string_view kUserdataKey = "superMission";
constexpr std::string_view kRewardId = "SuperTableMissionReward";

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

Json ReadRun(const Player& player, const SuperMissionRules& rules) {
  const std::string text = player.Data(kUserdataKey);
  return text.empty() ? FreshRun(rules, 0) : Json::Parse(text);
}

void SaveRun(Player& player, const Json& run) { player.SetData(kUserdataKey, run.ToString()); }

/// A won match at the super table adds a star, up to the final checkpoint.
void CountWin(Call& call, const MatchReport& match, Json&) {
  const auto& rules = call.Config<SuperMissionRules>();
  if (match.stakes.isTraining || match.outcome != MatchOutcome::Won ||
      match.stakes.tableId != rules.tableId) {
    return;
  }
  Player player(call);
  Json run = ReadRun(player, rules);
  const int64_t stars = run["stars"].Int64Or(0);
  if (stars >= rules.checkpoints.Last()) return;
  run.Set("stars", stars + 1);
  SaveRun(player, run);
}

/// Pays the chest of the checkpoint that the stars stand on, once.
Redemption Redeem(Call& call, const Json&) {
  const auto& rules = call.Config<SuperMissionRules>();
  Player player(call);
  Json run = ReadRun(player, rules);
  const int stars = static_cast<int>(run["stars"].Int64Or(0));
  const int checkpoint = rules.checkpoints.IndexOf(stars);
  Json kept = Json::Array();
  bool paid = false;
  for (const Json& chest : run["prizesV2"].Items()) {
    if (!paid && checkpoint >= 0 && chest["chestIdx"].Int64Or(-1) == checkpoint) {
      for (const Json& prize : rules.chests[checkpoint]) {
        const std::string id = prize["id"].StringOr("");
        const int64_t amount = prize["value"].Int64Or(0);
        if (id.starts_with("currency.")) {
          player.Add(id, amount);
        } else if (id.starts_with("items.")) {
          for (int64_t i = 0; i < amount; ++i) player.AddItem(id.substr(6));
        }
      }
      paid = true;
    } else {
      kept.Add(chest);
    }
  }
  if (!paid) return {.redeemed = false, .data = {}};
  // After the final chest the stars start again, with every chest to earn anew.
  if (checkpoint == rules.checkpoints.Count() - 1) {
    run = FreshRun(rules, 0);
  } else {
    run.Set("prizesV2", kept);
  }
  SaveRun(player, run);
  return {.redeemed = true, .data = {}};
}

}  // namespace

void InstallSuperMission(ServerBuilder& server) {
  server.Config<SuperMissionRules>("superMissionRules");
  server.Use<MatchHooks>().ended.push_back(CountWin);
  server.Use<RewardKinds>().handlers.Add(std::string(kRewardId), Redeem);
}

}  // namespace tresk::server
