#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/base/ordered_map.h"

namespace tresk::server {

class Call;

/// `server.Use<ItemLifetimes>().byType.Add("purchasedPaidPass", SeasonEnd)`: when an item of that
/// type is added with no expiration of its own, it expires when the function says, as a pass
/// that lasts to the end of its season, however it was granted.
struct ItemLifetimes {
  OrderedMap<std::string, std::function<DateTime(Call&)>> byType;
};

/// What one player owns and has done, seen from inside one call: balances, items, user data,
/// statistics and rewards. Whatever a call changes is pushed to the player by itself, once, before
/// the answer. It holds nothing, so make one wherever it is needed.
class Player {
 public:
  /// The caller.
  explicit Player(Call& call);
  Player(Call& call, std::string_view userId);

  const std::string& Id() const { return id_; }

  // Currencies go by ids such as "coins" or "tombola.freeCard"; a leading "currency." is ignored.

  int64_t Balance(std::string_view currency) const;
  bool CanAfford(std::string_view currency, int64_t price) const;
  /// A negative amount spends. Throws Conflict rather than leave a balance below zero.
  void Add(std::string_view currency, int64_t amount);
  /// Adds to "xp", and raises "level" and its range with it. Returns the levels gained.
  int AddExperience(int64_t amount);

  /// Gives a prize by its inventory id: "currency.coins" adds to a balance,
  /// "items.purchasedPaidPass" adds that many items; any other id gives nothing.
  void Grant(std::string_view inventoryId, int64_t amount);
  /// Returns the new item's id.
  std::string AddItem(std::string_view type, DateTime expiration = DateTime::MaxValue());
  /// False if the player has no such item.
  bool RemoveItem(std::string_view itemId);
  /// Removes one item of that type that has not expired, the oldest first; false if none.
  bool TakeItem(std::string_view type);
  /// Those that have not expired.
  int ItemCount(std::string_view type) const;
  /// When the last of those that have not expired ends; now when none runs.
  DateTime LastExpiration(std::string_view type) const;

  /// What this call has changed in the inventory so far: the `userTransaction` of its answer.
  Json Transaction() const;

  // User data is text. A key that was never set has the value that the "newPlayer" configuration
  // gives it, and is otherwise empty, or zero.

  std::string Data(std::string_view key) const;
  int64_t DataInt(std::string_view key) const;
  /// The user data's league, as the configurations' rows by league name it: -1 for none, and at
  /// most 99.
  int League() const;
  void SetData(std::string_view key, std::string_view value);
  /// Returns the new value.
  int64_t AddToData(std::string_view key, int64_t amount);

  // A statistic is kept for all time, and for the current month, week and day. Its key is the one
  // that the client's record reads: "gPlayed", "MultiWins2p".

  /// The all-time value.
  int64_t Statistic(std::string_view key) const;
  void AddStatistic(std::string_view key, int64_t amount = 1);
  /// Keeps the greater of the two values.
  void RaiseStatistic(std::string_view key, int64_t value);
  void SetStatistic(std::string_view key, int64_t value);

  /// How often a reward has been redeemed.
  int64_t Reward(std::string_view rewardId) const;
  void AddReward(std::string_view rewardId, int64_t count = 1);

  /// Pushes the whole state, changed or not.
  void PushAll();
  /// Pushes the inventory even if this call leaves it as it is.
  void PushInventory();

  /// The user record as anybody may see it. Throws NotFound for an unknown player.
  Json PublicProfile() const;
  /// The caller's own record, which also has the linked social ids.
  Json Record() const;

 private:
  Call& call_;
  std::string id_;
};

}  // namespace tresk::server
