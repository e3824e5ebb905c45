#pragma once

#include <map>

#include "data/config/records/match_configs.h"
#include "foundation/values/base_config.h"

namespace tresk::match {

/// The time-outs in the older, versioned form of configuration.
using GameTimeoutsConfig = BaseConfig<data::SerializationGameTimeoutsConfig>;

struct MatchData {
  uint32_t Bet = 0;
  int GameType = 0;
};

struct FullMatchData : MatchData {
  List<int> Scores;
};

/// How many rounds were played in each league. A league is counted when it is first asked for.
class RoundsPlayed {
 public:
  /// One league id for each round.
  explicit RoundsPlayed(List<int> leaguesHistory) : leaguesHistory(std::move(leaguesHistory)) {}

  int operator[](int leagueId) {
    const auto [entry, isNew] = cache.try_emplace(leagueId);
    if (isNew) entry->second = leaguesHistory.Count([&](int id) { return id == leagueId; });
    return entry->second;
  }

 private:
  List<int> leaguesHistory;
  std::map<int, int> cache;
};

}  // namespace tresk::match
