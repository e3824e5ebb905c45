#include "platform/base/format.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/players/player_state.h"
#include "server/profiles/profile_parts.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

/// One trophy of the catalogue that the client shows. The server alone reads the statistics that
/// earn it: the sum of `statistics` reaching `threshold`. One without them is handed out elsewhere.
struct TrophyStep {
  void Fields(Archive& field) {
    field("trophyName", trophyName);
    field("currency", currency);
    field("statistics", statistics);
    field("threshold", threshold);
  }

  std::string trophyName;
  std::string currency;
  List<std::string> statistics;
  int64_t threshold = 0;
};

struct TrophyRules {
  void Fields(Archive& field) { field("trophies", trophies); }

  List<TrophyStep> trophies;
};

constexpr std::string_view kTrophyPrefix = "trophy.";

/// Each step whose statistics have reached it, and that the player does not hold yet, is granted.
/// A step of the ladder that was passed without a grant, by an older account, is granted too.
void GrantTrophies(Call& call, const MatchReport&, Json&) {
  Player player(call);
  for (const TrophyStep& step : call.Config<TrophyRules>().trophies) {
    if (step.statistics.IsEmpty() || step.threshold <= 0) continue;
    if (!step.currency.starts_with(kTrophyPrefix) || player.Balance(step.currency) > 0) continue;
    int64_t reached = 0;
    for (const std::string& key : step.statistics) reached += player.Statistic(key);
    if (reached >= step.threshold) player.Add(step.currency, 1);
  }
}

}  // namespace

Json AwardsOf(Call& call, std::string_view userId) {
  Json awards = Json::Array();
  for (const auto& row :
       call.Db().Query("SELECT currency, amount FROM balances WHERE user_id = ? AND amount > 0 AND "
                       "(currency LIKE 'trophy.%' OR currency LIKE 'cup%') ORDER BY currency",
                       userId)) {
    awards.Add(Json::Object({{"id", row[0].Text()}, {"amount", row[1].Int()}}));
  }
  return awards;
}

void InstallTrophies(ServerBuilder& server) {
  server.Config<TrophyRules>("trophies");
  server.Use<MatchHooks>().ended.push_back(GrantTrophies);
}

}  // namespace tresk::server
