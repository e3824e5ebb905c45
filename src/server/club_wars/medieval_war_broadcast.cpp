#include "server/club_wars/medieval_war_broadcast.h"

#include "platform/base/format.h"
#include "server/calendar/calendar.h"
#include "server/club_wars/medieval_war_rules.h"
#include "server/club_wars/war_rounds.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"

namespace tresk::server {
namespace {

constexpr std::string_view kEventType = "medievalWar";
/// The game's notification of a war's broadcast, which opens its scroll.
constexpr int kBroadcastCode = 20002;
/// Every reward id of a broadcast starts so; the rest is the id of that member's row.
constexpr std::string_view kRewardPrefix = "MedievalWarBroadcast.";
/// The rounds that may still be shown: the one under way and the next two.
constexpr int kRoundsAhead = 3;

/// What one broadcast pays, as the redeem's prizes.
List<WarPrize> PrizesOf(Call& call, int64_t bombs, int64_t coins, int64_t tokens) {
  List<WarPrize> prizes;
  if (bombs > 0) {
    prizes.Add({.currency = call.Config<WarConfig>().virtualGoodCurrency,
                .value = bombs,
                .prize = Json::Object({{"type", "GenericVirtualGood"},
                                       {"shortCode", "WarBomb"},
                                       {"prefabName", "WarBomb"},
                                       {"value", bombs}})});
  }
  if (coins > 0) {
    prizes.Add({.currency = "coins",
                .value = coins,
                .prize = Json::Object({{"type", "Coins"}, {"value", coins}})});
  }
  if (tokens > 0) {
    prizes.Add({.currency = "tokens",
                .value = tokens,
                .prize = Json::Object({{"type", "Tokens"}, {"value", tokens}})});
  }
  return prizes;
}

bool InTheWar(Call& call, const std::string& clubId) {
  return call.Config<WarConfig>().divisionAllowed.Contains(
      Format("division{0}", DivisionLevelOf(call, clubId)));
}

/// Gives each member of a club of the war the round's broadcast, once: also one who joins such a
/// club before the siege starts.
void SendTo(Call& call, const calendar::Instance& instance, const WarBroadcastRules& rules) {
  List<std::pair<std::string, std::string>> members;
  for (const auto& row :
       call.Db().Query("SELECT user_id, club_id FROM club_members WHERE user_id NOT IN "
                       "(SELECT user_id FROM mw_broadcasts WHERE instance_id = ?) ORDER BY user_id",
                       instance.id)) {
    members.Add({row[0].Text(), row[1].Text()});
  }
  OrderedMap<std::string, bool> clubs;
  for (const auto& [userId, clubId] : members) {
    if (!clubs.Find(clubId)) clubs.Add(clubId, InTheWar(call, clubId));
    if (!clubs.At(clubId)) continue;
    const std::string rewardId = std::string(kRewardPrefix) + call.NewId();
    const auto content = Json::Object({{"rewardId", rewardId},
                                       {"roundId", instance.id},
                                       {"bombPrize", rules.bombs},
                                       {"coinsPrize", rules.coins},
                                       {"tokensPrize", rules.tokens}});
    const std::string notificationId = Notify(call, userId,
                                              {.code = kBroadcastCode,
                                               .content = content,
                                               .subject = "MedievalWarBroadcast",
                                               .persistent = true});
    call.Db().Execute(
        "INSERT INTO mw_broadcasts(instance_id, user_id, reward_id, notification_id, bombs, "
        "coins, tokens, paid) VALUES(?, ?, ?, ?, ?, ?, ?, 0)",
        instance.id, userId, rewardId, notificationId, rules.bombs, rules.coins, rules.tokens);
  }
}

/// The broadcast goes out in the `lead` before a round's siege starts, and only then: its words
/// say that the siege is about to begin.
void SendBroadcasts(Call& call) {
  const auto& rules = call.Config<WarRules>().broadcast;
  if (rules.bombs <= 0 && rules.coins <= 0 && rules.tokens <= 0) return;
  const auto& schedule = calendar::ScheduleOf(call, kEventType);
  if (!schedule.enabled) return;
  const TimeSpan lead = OffsetOrZero(rules.lead);
  const DateTime now = call.Now();
  for (const auto& instance : schedule.Upcoming(now, kRoundsAhead)) {
    if (now < instance.active.start - lead || now >= instance.active.start) continue;
    if (calendar::IsSettled(call, kEventType, instance.id)) continue;
    SendTo(call, instance, rules);
  }
}

/// Pays the caller's own broadcast of that reward id, once; another's id, or one never given,
/// pays nothing. The paid broadcast leaves the inbox with its payment, so that an answer that
/// never came leaves no broadcast behind that can no longer pay.
Redemption RedeemBroadcast(Call& call, const std::string& rewardId, const Json&) {
  const auto row = call.Db().QueryRow(
      "SELECT notification_id, bombs, coins, tokens FROM mw_broadcasts "
      "WHERE user_id = ? AND reward_id = ? AND paid = 0",
      call.UserId(), rewardId);
  if (!row) return {};
  const auto prizes = PrizesOf(call, (*row)[1].Int(), (*row)[2].Int(), (*row)[3].Int());
  call.Db().Execute("UPDATE mw_broadcasts SET paid = 1 WHERE user_id = ? AND reward_id = ?",
                    call.UserId(), rewardId);
  call.Db().Execute("DELETE FROM notifications WHERE user_id = ? AND id = ?", call.UserId(),
                    (*row)[0].Text());
  Player player(call);
  PayPrizes(player, prizes);
  player.PushInventory();
  NotifyStatusChanged(call, call.UserId());
  return {.redeemed = true, .data = Json::Object({{"prizes", PrizesJson(prizes)}})};
}

}  // namespace

void WarBroadcastRules::Fields(Archive& field) {
  field("lead", lead);
  field("bombs", bombs);
  field("coins", coins);
  field("tokens", tokens);
}

void WarBroadcastRules::Validate() const {
  if (!calendar::ParseOffset(lead)) throw FormatError("The broadcast's lead is not an offset");
  constexpr int64_t kMost = 1'000'000;
  for (const int64_t amount : {bombs, coins, tokens}) {
    if (amount < 0 || amount > kMost) throw FormatError("A broadcast pays 0 to 1,000,000 of each");
  }
}

void InstallMedievalWarBroadcast(ServerBuilder& server) {
  server.Schema("medievalWarBroadcast", {R"(
    CREATE TABLE mw_broadcasts(
      instance_id TEXT NOT NULL,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      reward_id TEXT NOT NULL,
      notification_id TEXT NOT NULL,
      bombs INTEGER NOT NULL,
      coins INTEGER NOT NULL,
      tokens INTEGER NOT NULL,
      paid INTEGER NOT NULL,
      PRIMARY KEY(instance_id, user_id)) WITHOUT ROWID;
    CREATE UNIQUE INDEX mw_broadcasts_by_reward ON mw_broadcasts(user_id, reward_id))"});
  server.Every(TimeSpan::FromMinutes(1), SendBroadcasts);
  server.Use<RewardKinds>().families.Add(std::string(kRewardPrefix), RedeemBroadcast);
}

}  // namespace tresk::server
