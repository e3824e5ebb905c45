#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/ordered_map.h"

// A player's state in the form in which it is pushed, and what one call has changed of it.
namespace tresk::server {

class Call;

enum class StatePart { Inventory, Userdata, Statistics, Rewards };

/// What the running call has done to one player.
struct PlayerChanges {
  static PlayerChanges& Of(Call& call, const std::string& userId);

  OrderedMap<std::string, int64_t> previousBalances;
  Json addedItems = Json::Array();
  Json deletedItems = Json::Array();
  List<StatePart> partsToPush;
};

/// Pushes a part when the call commits. The parts go out in the order of their enumeration.
void SchedulePush(Call& call, const std::string& userId, StatePart part);

/// Grows with every call that changes the player's inventory: its pushes and the answers of those
/// calls carry it, and the client keeps, of two balances, the one of the later step, whichever
/// lands first.
int64_t InventoryVersion(Call& call, const std::string& userId);

/// A span of time over which statistics are counted.
struct StatisticsInterval {
  std::string_view name;
  /// The day on which the current one began, in ticks. A count from another day is over.
  int64_t start;
};

inline constexpr std::string_view kAllTime = "total";
std::array<StatisticsInterval, 4> IntervalsAt(DateTime now);
Json StatisticsOf(Call& call, const std::string& userId);

}  // namespace tresk::server
