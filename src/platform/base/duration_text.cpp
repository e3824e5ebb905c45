/*
 * Adds up every number and unit found in the text as milliseconds, then applies the sign of the
 * first character: "-1h30m" is 3'600'000 + 1'800'000, negated.
 */
#include "platform/base/duration_text.h"

#include <cmath>

#include "platform/base/numbers.h"
#include "platform/base/regex.h"

namespace tresk {
namespace {

float MillisecondsIn(std::string_view unit) {
  // Units below a millisecond count as zero, like unknown ones.
  static constexpr std::pair<std::string_view, float> kUnitMap[] = {
      {"ns", 0},   {"us", 0},     {"µs", 0},        {"μs", 0},         {"ms", 1},
      {"s", 1000}, {"m", 60'000}, {"h", 3'600'000}, {"d", 86'400'000}, {"w", 604'800'000}};
  for (const auto& [name, milliseconds] : kUnitMap) {
    if (name == unit) return milliseconds;
  }
  return 0;
}

}  // namespace

TimeSpan ParseDuration(std::string_view duration) {
  static const Regex kPart(R"(([\-+\d.]+)([a-zµμ]+))");
  float sum = 0;
  for (const auto& part : kPart.Matches(duration)) {
    const float milliseconds =
        std::abs(TryParseFloat(part.groups[1]).ValueOr(0)) * MillisecondsIn(part.groups[2]);
    sum += milliseconds;
  }
  // Written as a negation so that NaN, too, gives zero, as does a sum that is too large.
  if (!(sum < TimeSpan::MaxValue().TotalMilliseconds())) return TimeSpan::Zero();
  const auto span = TimeSpan::FromMilliseconds(std::floor(sum));
  return duration.starts_with('-') ? -span : span;
}

}  // namespace tresk
