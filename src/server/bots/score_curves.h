#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/list.h"

// The scores of the bots that fill a board, which grow through a round on curves drawn from the
// board's id alone, so that every call sees the same bots with the same scores at one moment.
namespace tresk::server {

/// How a round's bots spread: each ends with between `leastShare` and all of the most that a bot
/// scores, starts up to `lateStart` of the way through, and climbs at about `pace` (1 is steady).
struct ScoreCurve {
  void Fields(Archive& field);
  void Validate() const;

  double leastShare = 0.2;
  double pace = 1;
  double lateStart = 0.3;
  /// Scores move in steps of so many points.
  int64_t step = 1;
};

/// One bot's way through a round.
struct BotPath {
  /// The score at that share of the round (0 to 1), for a bot that could score `most`.
  int64_t ScoreAt(double progress, int64_t most, int64_t step) const;

  double share = 1;
  double exponent = 1;
  double start = 0;
  /// Draws the bot's looks.
  uint64_t profileSeed = 0;
};

/// A seed that depends on the text alone, on every machine.
uint64_t SeedOfText(std::string_view text);
/// The first `count` bots of the board of that id; the first ones stay the same whatever the
/// count.
List<BotPath> BotPaths(const ScoreCurve& curve, std::string_view boardId, int count);
/// How far through a window a moment is, from 0 to 1.
double ProgressAt(DateTime start, DateTime end, DateTime at);

}  // namespace tresk::server
