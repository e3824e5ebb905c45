/*
 * Computes bot scores as a function of the board's id and the time, with nothing stored.
 * SeedOfText seeds BotPaths, which draws each bot's path, and ScoreAt reads a score off that path
 * at the progress that ProgressAt gives.
 */
#include "server/bots/score_curves.h"

#include <algorithm>
#include <cmath>

#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"

namespace tresk::server {

void ScoreCurve::Fields(Archive& field) {
  field("leastShare", leastShare);
  field("pace", pace);
  field("lateStart", lateStart);
  field("step", step);
}

void ScoreCurve::Validate() const {
  if (leastShare < 0 || leastShare > 1 || pace <= 0 || lateStart < 0 || lateStart >= 1 ||
      step < 1) {
    throw FormatError("A bots' curve needs shares between 0 and 1, a pace and a step");
  }
}

// With start 0.3, exponent 1 and share 0.8, progress 0.65 is half of the bot's climb: of 1000
// points it has 400, which a step of 30 rounds down to 390.
int64_t BotPath::ScoreAt(double progress, int64_t most, int64_t step) const {
  if (progress <= start) return 0;
  const double done = std::pow((progress - start) / (1 - start), exponent);
  return RoundToInt64(std::floor(static_cast<double>(most) * share * done / step)) * step;
}

uint64_t SeedOfText(std::string_view text) {
  // 64-bit FNV-1a.
  uint64_t hash = 0xcbf29ce484222325;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  return hash;
}

List<BotPath> BotPaths(const ScoreCurve& curve, std::string_view boardId, int count) {
  Random seeds(SeedOfText(boardId));
  List<BotPath> paths;
  for (int i = 0; i < count; ++i) {
    // Each bot has its own generator. A new draw belongs after the existing ones, or the values
    // drawn after it would change.
    Random random(seeds.NextBits());
    BotPath path;
    path.share = curve.leastShare + (1 - curve.leastShare) * random.NextDouble();
    path.exponent = curve.pace * (0.6 + 0.8 * random.NextDouble());
    path.start = curve.lateStart * random.NextDouble();
    path.profileSeed = random.NextBits();
    paths.Add(path);
  }
  return paths;
}

double ProgressAt(DateTime start, DateTime end, DateTime at) {
  const double length = static_cast<double>((end - start).Ticks());
  // An empty or reversed window counts as finished, which also avoids dividing by zero.
  if (length <= 0) return 1;
  const double done = static_cast<double>((at - start).Ticks());
  return std::clamp(done / length, 0.0, 1.0);
}

}  // namespace tresk::server
