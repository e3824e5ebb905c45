#include "server/rewards/rewards.h"

#include "platform/base/format.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxKeyLength = 128;
// Any name may be marked, and all of a player's marks go to their device with every change.
constexpr int64_t kMaxMarks = 2000;

// The keys of rewards that pay. A feature that pays one registers its handler; one that nobody
// registers is unknown here, never a mark, so that the game does not take it as paid.
constexpr std::string_view kPayingKinds[] = {
    "BroadcastReward",
    "LeagueReward",
    "MilestonesReward",
    "MissionConsolationPrizeReward",
    "PiggyBankReward",
    "SuperTableMissionReward",
    "TutorialReward",
    "Tutorial2023Reward",
    "AchievementRedeem",
    "AYCWReward",
    "ClubChestReward",
    "ClubDivisionReward",
    "TombolaGoldenNumbersReward",
    "FatRaceReward",
    "MigrationReward",
    "TournamentReward",
    "TeamWarReward",
    "TeamWarNotificationReward",
    "MedievalWarReward",
    "GiftShopReward",
    "Pickaxe",
    "ReferralReward",
    "ReferrerReward",
};

bool Pays(std::string_view reward) {
  for (const auto kind : kPayingKinds) {
    if (kind == reward) return true;
  }
  return false;
}

const std::function<Redemption(Call&, const std::string&, const Json&)>* FamilyOf(
    const RewardKinds& kinds, std::string_view reward) {
  for (const auto& [prefix, family] : kinds.families) {
    if (reward.starts_with(prefix)) return &family;
  }
  return nullptr;
}

Redemption Mark(Call& call, Player& player, const std::string& reward) {
  if (player.Reward(reward) > 0) return {};
  const int64_t marks =
      call.Db()
          .QueryValue("SELECT COUNT(*) FROM player_rewards WHERE user_id = ?", call.UserId())
          .Int();
  if (marks >= kMaxMarks) throw Conflict("Too many rewards");
  player.AddReward(reward);
  return {.redeemed = true};
}

Json RedeemReward(Call& call, const Json& request) {
  const std::string reward = request["reward"].StringOr("");
  if (reward.empty() || reward.size() > kMaxKeyLength) throw BadRequest("reward is not valid");

  Player player(call);
  const auto& kinds = call.Use<RewardKinds>();
  const auto* handler = kinds.handlers.Find(reward);
  if (!handler && Pays(reward)) throw NotFound(Format("Unknown reward \"{0}\"", reward));
  Redemption result;
  if (handler) {
    result = (*handler)(call, request["data"]);
  } else if (const auto* family = FamilyOf(kinds, reward)) {
    result = (*family)(call, reward, request["data"]);
  } else {
    result = Mark(call, player, reward);
  }
  return Json::Object({{"userTransaction", player.Transaction()},
                       {"Redeemed", result.redeemed},
                       {"Data", result.data}});
}

}  // namespace

void InstallRewards(ServerBuilder& server) { server.Rpc("RedeemReward", RedeemReward); }

}  // namespace tresk::server
