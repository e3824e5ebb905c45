/*
 * Reads and changes one player's balances, items, user data, statistics and rewards, directly in
 * the database of the running call. A change to a balance or an item writes its row, then notes
 * itself in the call's PlayerChanges, then schedules the inventory push. Transaction later turns
 * those notes into part of an answer, so it belongs after the changes. User data, statistics and
 * rewards are written and scheduled without such notes. No value is kept between methods: a getter
 * called after a setter queries again.
 */
#include "server/players/player.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "server/accounts/accounts.h"
#include "server/accounts/credentials.h"
#include "server/core/call.h"
#include "server/players/player_rules.h"
#include "server/players/player_state.h"

namespace tresk::server {
namespace {

// Ids come with or without their prefix, while the tables hold them bare. An id without the prefix
// passes through unchanged, so stripping twice does no harm.
std::string_view Without(std::string_view prefix, std::string_view id) {
  return id.starts_with(prefix) ? id.substr(prefix.size()) : id;
}

std::string_view CurrencyKey(std::string_view id) { return Without("currency.", id); }
std::string_view ItemType(std::string_view id) { return Without("items.", id); }

/// Gives each current interval's count the value that `change` makes of it.
template <class Change>
void ChangeStatistic(Call& call, const std::string& userId, std::string_view key, Change change) {
  for (const auto& [interval, start] : IntervalsAt(call.Now())) {
    // The lookup names the start, but the table's primary key does not include it. A count from a
    // past day, week or month is therefore not found here, and the REPLACE below overwrites its
    // row instead of adding a second one.
    const auto count = call.Db().QueryValue(
        "SELECT value FROM statistics WHERE user_id = ? AND interval = ? AND key = ? AND start = ?",
        userId, interval, key, start);
    // A change that would take a count below zero leaves it at zero: 2 changed by -5 is stored as
    // 0.
    call.Db().Execute(
        "REPLACE INTO statistics(user_id, interval, key, start, value) VALUES(?, ?, ?, ?, ?)",
        userId, interval, key, start, std::max<int64_t>(change(count.Int()), 0));
  }
  SchedulePush(call, userId, StatePart::Statistics);
}

}  // namespace

Player::Player(Call& call) : Player(call, call.UserId()) {}

Player::Player(Call& call, std::string_view userId) : call_(call), id_(userId) {}

int64_t Player::Balance(std::string_view currency) const {
  return call_.Db()
      .QueryValue("SELECT amount FROM balances WHERE user_id = ? AND currency = ?", id_,
                  CurrencyKey(currency))
      .Int();
}

bool Player::CanAfford(std::string_view currency, int64_t price) const {
  return Balance(currency) >= price;
}

// Checks the new balance completely before writing, so a refused change leaves the row, the notes
// and the push untouched. Spending the whole balance is allowed: 30 less 30 stores 0, while 30
// less 50 throws.
void Player::Add(std::string_view currency, int64_t amount) {
  if (amount == 0) return;
  const auto key = CurrencyKey(currency);
  const int64_t previous = Balance(key);
  int64_t current = 0;
  // Signed overflow is undefined in C++, so the sum has to be tested while it is formed, not
  // afterwards.
  if (__builtin_add_overflow(previous, amount, &current)) {
    throw Conflict(Format("Too many {0}", key));
  }
  if (current < 0) throw Conflict(Format("Not enough {0}", key));
  call_.Db().Execute("REPLACE INTO balances(user_id, currency, amount) VALUES(?, ?, ?)", id_, key,
                     current);
  // Only the first change of a currency in a call sets its previous balance. With 100, then +20,
  // then -50, the entry stays 100 and Transaction reports a delta of -30.
  PlayerChanges::Of(call_, id_).previousBalances.TryAdd(key, previous);
  PushInventory();
}

// The level comes from the total experience after the addition, so one large amount can raise
// several levels at once. An amount of 0 still brings the level and its range up to date: with an
// xp balance of 0 and a level balance of 0, the level becomes 1 and the result is 1.
int Player::AddExperience(int64_t amount) {
  Add("xp", amount);
  const auto level = call_.Config<Levels>().At(Balance("xp"));
  // A level once reached is kept, even if the steps have grown since.
  const int gained = static_cast<int>(std::max<int64_t>(level.number - Balance("level"), 0));
  Add("level", gained);
  SetData("level.rangeMin", ToText(level.from));
  SetData("level.rangeMax", ToText(level.to));
  return gained;
}

void Player::Grant(std::string_view inventoryId, int64_t amount) {
  if (inventoryId.starts_with("currency.")) {
    Add(inventoryId, amount);
  } else if (inventoryId.starts_with("items.")) {
    // One row is inserted for each item, each with its own id; an amount of zero or less inserts
    // none. The 6 is the length of "items.".
    for (int64_t i = 0; i < amount; ++i) AddItem(inventoryId.substr(6));
  }
}

std::string Player::AddItem(std::string_view type, DateTime expiration) {
  // The greatest DateTime stands for "no expiration given". Only then is a lifetime looked up for
  // the type, so an explicit expiration wins. Without a lifetime the greatest value is stored, and
  // the item passes the "expires_at > now" tests for good.
  if (expiration == DateTime::MaxValue()) {
    if (const auto* lifetime = call_.Use<ItemLifetimes>().byType.Find(ItemType(type))) {
      expiration = (*lifetime)(call_);
    }
  }
  const auto itemId = call_.NewId();
  call_.Db().Execute("INSERT INTO items(id, user_id, type, expires_at) VALUES(?, ?, ?, ?)", itemId,
                     id_, ItemType(type), expiration.Ticks());
  PlayerChanges::Of(call_, id_)
      .addedItems.Add(Json::Object({{"type", ItemType(type)}, {"id", itemId}}));
  PushInventory();
  return itemId;
}

bool Player::RemoveItem(std::string_view itemId) {
  // Asking for both the item and its owner keeps one player's call from removing another's item,
  // and lets the DELETE go by id alone. The type has to be read before the row is gone, because
  // the note of the deletion names it. Expiry is not tested, so an expired item can still be
  // removed by its id.
  const auto type =
      call_.Db().QueryValue("SELECT type FROM items WHERE id = ? AND user_id = ?", itemId, id_);
  if (type.IsNull()) return false;
  call_.Db().Execute("DELETE FROM items WHERE id = ?", itemId);
  PlayerChanges::Of(call_, id_)
      .deletedItems.Add(Json::Object({{"type", type.Text()}, {"id", itemId}}));
  PushInventory();
  return true;
}

bool Player::TakeItem(std::string_view type) {
  // The rowid follows the order of insertion, which makes the first row the oldest item held. An
  // item that expires exactly now no longer counts, as in ItemCount and LastExpiration.
  const auto itemId = call_.Db().QueryValue(
      "SELECT id FROM items WHERE user_id = ? AND type = ? AND expires_at > ? ORDER BY rowid "
      "LIMIT 1",
      id_, ItemType(type), call_.Now().Ticks());
  return !itemId.IsNull() && RemoveItem(itemId.Text());
}

int Player::ItemCount(std::string_view type) const {
  const auto count = call_.Db().QueryValue(
      "SELECT COUNT(*) FROM items WHERE user_id = ? AND type = ? AND expires_at > ?", id_,
      ItemType(type), call_.Now().Ticks());
  return static_cast<int>(count.Int());
}

DateTime Player::LastExpiration(std::string_view type) const {
  // MAX over no rows gives one row holding NULL, which is the case that falls back to the current
  // time.
  const auto last = call_.Db().QueryValue(
      "SELECT MAX(expires_at) FROM items WHERE user_id = ? AND type = ? AND expires_at > ?", id_,
      ItemType(type), call_.Now().Ticks());
  return last.IsNull() ? call_.Now() : DateTime::FromTicks(last.Int(), DateTimeKind::Utc);
}

// Balances are read now and compared with those noted at the first change, so the result covers
// the call up to this point. The notes hold bare currency keys, hence the prefix put back here.
// The version was already raised when the first inventory change was scheduled.
Json Player::Transaction() const {
  const auto& changes = PlayerChanges::Of(call_, id_);
  Json currencies = Json::Object();
  for (const auto& [currency, previous] : changes.previousBalances) {
    const int64_t current = Balance(currency);
    currencies.Set("currency." + currency, Json::Object({{"delta", current - previous},
                                                         {"current", current},
                                                         {"previous", previous}}));
  }
  return Json::Object({{"currencies", currencies},
                       {"addedItems", changes.addedItems},
                       {"updatedItems", Json::Array()},
                       {"deletedItems", changes.deletedItems},
                       {"version", InventoryVersion(call_, id_)}});
}

std::string Player::Data(std::string_view key) const {
  const auto stored =
      call_.Db().QueryValue("SELECT value FROM userdata WHERE user_id = ? AND key = ?", id_, key);
  // The configured value replaces only a missing row; an empty text that was stored is returned as
  // it is.
  return stored.IsNull() ? call_.Config<NewPlayer>().userdata.GetOr(key) : stored.Text();
}

int64_t Player::DataInt(std::string_view key) const {
  return TryParseInt64(Data(key)).ValueOrDefault();
}

int Player::League() const {
  // Clamping before the cast keeps the value in the range of int: a stored 150 gives 99, and -7
  // gives -1.
  return static_cast<int>(std::clamp<int64_t>(DataInt("league"), -1, 99));
}

void Player::SetData(std::string_view key, std::string_view value) {
  // The WHERE on the update makes writing an equal value count as no changed row, so it causes no
  // push. A first insert counts as a change even if the value equals the configured default.
  const int changed = call_.Db().Execute(
      "INSERT INTO userdata(user_id, key, value) VALUES(?, ?, ?) ON CONFLICT(user_id, key) "
      "DO UPDATE SET value = excluded.value WHERE value <> excluded.value",
      id_, key, value);
  if (changed > 0) SchedulePush(call_, id_, StatePart::Userdata);
}

int64_t Player::AddToData(std::string_view key, int64_t amount) {
  // The sum starts from the configured default if the key has no row yet: a default of "5" plus 2
  // stores "7".
  const int64_t value = DataInt(key) + amount;
  SetData(key, ToText(value));
  return value;
}

int64_t Player::Statistic(std::string_view key) const {
  // No start is needed here: the all-time interval has the fixed start 0, and the primary key
  // allows one row for it.
  return call_.Db()
      .QueryValue("SELECT value FROM statistics WHERE user_id = ? AND interval = ? AND key = ?",
                  id_, kAllTime, key)
      .Int();
}

void Player::AddStatistic(std::string_view key, int64_t amount) {
  if (amount != 0) ChangeStatistic(call_, id_, key, [=](int64_t count) { return count + amount; });
}

void Player::RaiseStatistic(std::string_view key, int64_t value) {
  // Each interval is compared on its own. With 10 for all time and 2 today, a value of 7 leaves
  // the first alone and raises the second to 7.
  ChangeStatistic(call_, id_, key, [=](int64_t count) { return std::max(count, value); });
}

void Player::SetStatistic(std::string_view key, int64_t value) {
  ChangeStatistic(call_, id_, key, [=](int64_t) { return value; });
}

int64_t Player::Reward(std::string_view rewardId) const {
  return call_.Db()
      .QueryValue("SELECT amount FROM player_rewards WHERE user_id = ? AND reward = ?", id_,
                  rewardId)
      .Int();
}

void Player::AddReward(std::string_view rewardId, int64_t count) {
  call_.Db().Execute("REPLACE INTO player_rewards(user_id, reward, amount) VALUES(?, ?, ?)", id_,
                     rewardId, Reward(rewardId) + count);
  SchedulePush(call_, id_, StatePart::Rewards);
}

void Player::PushAll() {
  using enum StatePart;
  for (const auto part : {Inventory, Userdata, Statistics, Rewards}) SchedulePush(call_, id_, part);
}

void Player::PushInventory() { SchedulePush(call_, id_, StatePart::Inventory); }

Json Player::PublicProfile() const {
  const auto account = GetAccount(call_, id_);
  return Json::Object({
      {"id", id_},
      {"name", account.displayName},
      {"avatarUrl", account.avatarUrl},
      {"lvl", Balance("level")},
      {"exp", Balance("xp")},
      {"xpRange",
       Json::Object({{"min", DataInt("level.rangeMin")}, {"max", DataInt("level.rangeMax")}})},
      {"coins", Balance("coins")},
      {"tokens", Balance("tokens")},
      {"co", Data("country")},
      {"joinD", Data("joinDate")},
      {"league", Json::Object({{"currentLeague", DataInt("league")}})},
      {"scudetti", DataInt("scudetti")},
      {"divisionAWon", DataInt("divisionAWon")},
      {"goldenPass", ItemCount("purchasedPaidPass") > 0 ? 1 : 0},
      {"treskAnimation", DataInt("treskAnimation")},
      {"startMatches", DataInt("startMatches")},
      {"endMatches", DataInt("endMatches")},
      {"stats", StatisticsOf(call_, id_)},
  });
}

Json Player::Record() const {
  // The linked ids below are looked up for the caller, not for id_, so for another player they
  // would be mixed into the wrong record.
  if (id_ != call_.UserId()) throw Forbidden("The record is another player's");
  const auto social = Json::Object({{"FB", LinkedIds(call_, kFacebook).FirstOrDefault()},
                                    {"AP", LinkedIds(call_, kApple).FirstOrDefault()}});
  auto record =
      PublicProfile().Set("social", social).Set("isFirstLogin", DataInt("openCount") <= 1);
  // The run at the super table, kept as the player's user data "superMission".
  const std::string superMission = Data("superMission");
  // The field is left out when there is no run, as an empty text is not valid JSON to parse.
  if (!superMission.empty()) record.Set("superMission", Json::Parse(superMission));
  return record;
}

}  // namespace tresk::server
