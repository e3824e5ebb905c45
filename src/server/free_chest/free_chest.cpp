/*
 * Pays out a chest of coins, sometimes with a token, whenever the player's wait has run out. The
 * whole state is two entries in the player's data: the time the wait counts from and whether it
 * was shortened. ConsumeChest restarts the wait and clears the flag; ReduceCoolDown moves the
 * start time back and sets it.
 */
#include "server/free_chest/free_chest.h"

#include "platform/base/random.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

constexpr std::string_view kLastDate = "dailyChest.lastDate";
constexpr std::string_view kLastReduced = "dailyChest.lastReduced";
constexpr int kMinCoins = 300;
constexpr int kMaxCoins = 1200;
constexpr int kCoinStep = 50;
// One chest in so many holds a token too.
constexpr int kTokenOdds = 4;

struct DailyChestSettings {
  void Fields(Archive& field) {
    field("cooldown", cooldown);
    field("cooldownSpeedUp", cooldownSpeedUp);
  }

  // Both values are in hours.
  double cooldown = 4;
  double cooldownSpeedUp = 1;
};

DateTime LastChest(const Player& player) {
  // With no readable date the last chest counts as opened at the earliest possible time, so a new
  // player's first chest is ready at once.
  return DateTime::TryParse(player.Data(kLastDate), DateStyle::AssumeUniversal)
      .ValueOr(DateTime::MinValue());
}

DateTime ReadyAt(Call& call, const Player& player) {
  return LastChest(player) + TimeSpan::FromHours(call.Config<DailyChestSettings>().cooldown);
}

Json Prize(std::string_view id, int64_t amount) {
  return Json::Object({{"id", std::string(id)}, {"amount", amount}});
}

Json ConsumeChest(Call& call, const Json& request) {
  if (request["type"].StringOr("") != "freeCoins") throw BadRequest("No such chest");
  Player player(call);
  if (call.Now() < ReadyAt(call, player)) throw Conflict("The chest is not ready yet");

  const int steps = (kMaxCoins - kMinCoins) / kCoinStep;
  // The range holds 18 steps of 50, and the upper bound of Next is exclusive, hence steps + 1. A
  // draw of 0 pays 300 and a draw of 18 pays 1200.
  const int64_t coins = kMinCoins + int64_t{Random::Shared().Next(0, steps + 1)} * kCoinStep;
  Json prizes = Json::Array();
  player.Add("coins", coins);
  prizes.Add(Prize("currency.coins", coins));
  if (Random::Shared().Next(0, kTokenOdds) == 0) {
    player.Add("tokens", 1);
    prizes.Add(Prize("currency.tokens", 1));
  }
  player.SetData(kLastDate, call.Now().ToString("O"));
  player.SetData(kLastReduced, "false");
  return Json::Object({{"userTransaction", player.Transaction()}, {"prizes", prizes}});
}

/// Once per wait, and only while there is a wait.
Json ReduceCoolDown(Call& call) {
  Player player(call);
  if (player.Data(kLastReduced) == "true") throw Conflict("This wait was shortened already");
  // This also protects the subtraction below: a player without a stored date is always ready and
  // stops here, so nothing is taken from the earliest date.
  if (call.Now() >= ReadyAt(call, player)) throw Conflict("The chest is ready");
  const auto speedUp = TimeSpan::FromHours(call.Config<DailyChestSettings>().cooldownSpeedUp);
  // With the defaults, a chest opened at 12:00 is ready at 16:00. Storing 11:00 instead makes that
  // 15:00.
  player.SetData(kLastDate, (LastChest(player) - speedUp).ToString("O"));
  player.SetData(kLastReduced, "true");
  return Json::Object({{"userTransaction", player.Transaction()}});
}

}  // namespace

void InstallFreeChest(ServerBuilder& server) {
  server.Config<DailyChestSettings>("dailyChest");
  server.Rpc("DailyChest_ConsumeChest", ConsumeChest);
  server.Rpc("DailyChest_ReduceCoolDown", ReduceCoolDown);
}

}  // namespace tresk::server
