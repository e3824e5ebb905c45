/*
 * Gathers what a call changes of each player and, just before the commit, turns the scheduled
 * parts into notifications. SchedulePush notes a part in the call's PlayerChanges and registers
 * the step that later builds the contents from the database. The inventory also carries a version,
 * raised once per call. Statistics are selected by the start of their current interval, which the
 * writing side takes from the same IntervalsAt.
 */
#include "server/players/player_state.h"

#include <map>

#include "server/core/call.h"
#include "server/notifications/notifications.h"
#include "server/players/player_rules.h"

namespace tresk::server {
namespace {

Json InventoryOf(Call& call, const std::string& userId) {
  Json currencies = Json::Object();
  for (const auto& row :
       call.Db().Query("SELECT currency, amount FROM balances WHERE user_id = ?", userId)) {
    currencies.Set(row[0].Text(), row[1].Int());
  }
  Json items = Json::Array();
  for (const auto& row : call.Db().Query(
           "SELECT id, type, expires_at FROM items WHERE user_id = ? ORDER BY rowid", userId)) {
    Json item = Json::Object({{"id", row[0].Text()}, {"type", row[1].Text()}});
    const auto expiration = DateTime::FromTicks(row[2].Int(), DateTimeKind::Utc);
    // An item without an expiration is stored with the greatest DateTime; the client gets no such
    // field for it. Expired items are still listed, with their date.
    if (expiration != DateTime::MaxValue()) item.Set("expiration", expiration.ToString("O"));
    items.Add(item);
  }
  return Json::Object(
      {{"currencies", currencies}, {"items", items}, {"version", InventoryVersion(call, userId)}});
}

Json UserdataOf(Call& call, const std::string& userId) {
  // Defaults go in first and stored rows are set over them, so a key the player never set still
  // reaches the client, as it does through Player::Data.
  Json values = ToJsonValue(call.Config<NewPlayer>().userdata);
  for (const auto& row :
       call.Db().Query("SELECT key, value FROM userdata WHERE user_id = ?", userId)) {
    values.Set(row[0].Text(), row[1].Text());
  }
  return Json::Object({{"values", values}});
}

Json StatisticsPushOf(Call& call, const std::string& userId) {
  return StatisticsOf(call, userId).Set("userId", userId);
}

Json RewardsOf(Call& call, const std::string& userId) {
  Json rewards = Json::Array();
  for (const auto& row :
       call.Db().Query("SELECT reward, amount FROM player_rewards WHERE user_id = ?", userId)) {
    rewards.Add(Json::Object({{"id", row[0].Text()}, {"amount", row[1].Int()}}));
  }
  return Json::Object({{"rewards", rewards}});
}

struct PushedPart {
  StatePart part;
  int code;
  Json (*content)(Call&, const std::string&);
};

// The order of these rows is the order in which the parts are sent, whatever order they were
// scheduled in.
constexpr PushedPart kPushedParts[] = {
    {StatePart::Inventory, 1001, InventoryOf},
    {StatePart::Userdata, 1002, UserdataOf},
    {StatePart::Statistics, 1003, StatisticsPushOf},
    {StatePart::Rewards, 20000, RewardsOf},
};

}  // namespace

PlayerChanges& PlayerChanges::Of(Call& call, const std::string& userId) {
  // The entry is created empty on first use. A std::map keeps references to its entries valid
  // while others are added, so the result may be held while another player's changes are noted.
  return call.Local<std::map<std::string, PlayerChanges>>()[userId];
}

int64_t InventoryVersion(Call& call, const std::string& userId) {
  return call.Db()
      .QueryValue("SELECT version FROM inventory_versions WHERE user_id = ?", userId)
      .Int();
}

void SchedulePush(Call& call, const std::string& userId, StatePart part) {
  auto& parts = PlayerChanges::Of(call, userId).partsToPush;
  // A part already noted needs nothing more, since its content is built at the end. This also
  // keeps the version to one step: two balance changes and a new item in one call take it from 7
  // to 8, not to 10.
  if (parts.Contains(part)) return;
  parts.Add(part);
  // One step for each call that changes the inventory, taken at its first change, so that its
  // answer and its push name the same one.
  if (part == StatePart::Inventory) {
    call.Db().Execute(
        "INSERT INTO inventory_versions(user_id, version) VALUES(?, 1) "
        "ON CONFLICT(user_id) DO UPDATE SET version = version + 1",
        userId);
  }
  // The step keeps its own copy of the id, because the caller's string may be gone when it runs.
  // It looks up the parts and reads the database only then, so changes made after the scheduling
  // are in the push too.
  call.BeforeCommit("player " + userId, [userId](Call& ending) {
    for (const auto& pushed : kPushedParts) {
      if (!PlayerChanges::Of(ending, userId).partsToPush.Contains(pushed.part)) continue;
      Notify(ending, userId, {.code = pushed.code, .content = pushed.content(ending, userId)});
    }
  });
}

// Starts are cut to whole days, because they are compared for equality and must come out the same
// at any time of the day. On the 17th, adding 1 - 17 = -16 days gives the 1st. Sunday is day 0, so
// (0 + 6) % 7 goes back 6 days to Monday, and Wednesday, day 3, goes back 2.
std::array<StatisticsInterval, 4> IntervalsAt(DateTime now) {
  const DateTime today = now.Date();
  const int daysSinceMonday = (static_cast<int>(today.DayOfWeek()) + 6) % 7;
  return {{{kAllTime, 0},
           {"monthly", today.AddDays(1 - today.Day()).Ticks()},
           {"weekly", today.AddDays(-daysSinceMonday).Ticks()},
           {"daily", today.Ticks()}}};
}

Json StatisticsOf(Call& call, const std::string& userId) {
  Json statistics = Json::Object();
  for (const auto& [name, start] : IntervalsAt(call.Now())) {
    // The object is put in before its rows are read, so an interval without counts appears as an
    // empty object. Rows whose start is past are not selected, which resets a count without
    // deleting anything.
    Json& counters = statistics.Edit(name) = Json::Object();
    for (const auto& row : call.Db().Query(
             "SELECT key, value FROM statistics WHERE user_id = ? AND interval = ? AND start = ?",
             userId, name, start)) {
      counters.Set(row[0].Text(), row[1].Int());
    }
  }
  return statistics;
}

}  // namespace tresk::server
