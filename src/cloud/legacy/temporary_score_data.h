#pragma once

#include <cstdint>

#include <string_view>

#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"

namespace tresk {
class Archive;
}

namespace tresk::cloud {

/// The scores of one leaderboard of the older edition; -1 is no score.
struct DynamoScoreData {
  static constexpr std::string_view DATE_FORMAT = "dd/MM/yyyy";

  DynamoScoreData() = default;
  DynamoScoreData(int64_t all, int64_t day, int64_t week, DateTime sent)
      : scoreAll(all), scoreDay(day), scoreWeek(week), lastSent(sent) {}
  /// From an entry of the older edition's list: scores as texts, "dat" as `DATE_FORMAT`. A score
  /// that is no number reads 0, a missing one -1; a date that does not parse is a year ago.
  static DynamoScoreData FromEntry(const Json& entry);

  void Fields(Archive& field);
  Json ToJSON() const;

  int64_t scoreAll = -1;
  int64_t scoreDay = -1;
  int64_t scoreWeek = -1;
  DateTime lastSent;
};

/// What the older edition left on the device of its four leaderboards.
struct TemporaryScoreData {
  static constexpr std::string_view LEADERBOARD_SINGLE = "Single Player Production";
  static constexpr std::string_view LEADERBOARD_MULTI = "Multiplayer Production";
  static constexpr std::string_view LEADERBOARD_FORTUNATO = "Fortunato Production";
  static constexpr std::string_view LEADERBOARD_ABBANDONI = "Abbandoni Production";

  void Fields(Archive& field);
  /// The scores there are, by leaderboard name: single, multi, fortunato, abbandoni.
  OrderedMap<std::string, DynamoScoreData> Dict() const;

  Optional<DynamoScoreData> singlePlayer;
  Optional<DynamoScoreData> multiplayer;
  Optional<DynamoScoreData> fortunato;
  Optional<DynamoScoreData> abbandoni;
};

}  // namespace tresk::cloud
