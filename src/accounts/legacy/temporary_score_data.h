#pragma once

#include <cstdint>

#include "platform/base/date_time.h"
#include "platform/base/optional.h"

namespace tresk {
class Archive;
}

namespace tresk::accounts {

/// The scores of one leaderboard of the older edition; -1 is no score.
struct DynamoScoreData {
  void Fields(Archive& field);

  int64_t scoreAll = -1;
  int64_t scoreDay = -1;
  int64_t scoreWeek = -1;
  DateTime lastSent;
};

/// What the older edition left on the device of its four leaderboards.
struct TemporaryScoreData {
  void Fields(Archive& field);

  Optional<DynamoScoreData> singlePlayer;
  Optional<DynamoScoreData> multiplayer;
  Optional<DynamoScoreData> fortunato;
  Optional<DynamoScoreData> abbandoni;
};

}  // namespace tresk::accounts
