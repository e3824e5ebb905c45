/*
 * Turns short duration texts into a time span or into localized words. Both public readers share
 * one scan, which hands number and unit to a callback that gathers the result in the caller's own
 * variable. An exception from reading a number or from the callback ends the scan inside
 * `RunGuarded`, and the caller goes on with what it gathered so far.
 */
#include "ui/format/duration.h"

#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/regex.h"
#include "platform/base/static.h"
#include "platform/engine/services/localization.h"

namespace tresk::ui {
namespace {

const Static<Regex> pairs([] {
  return Regex(R"((?<value>\d+)(?<unit>[smhdw]))", LetterCase::Ignore);
});

const Static<OrderedMap<std::string, std::int64_t>> unitTicks([] {
  return OrderedMap<std::string, std::int64_t>{{"s", TimeSpan::kTicksPerSecond},
                                               {"m", TimeSpan::kTicksPerMinute},
                                               {"h", TimeSpan::kTicksPerHour},
                                               {"d", TimeSpan::kTicksPerDay},
                                               {"w", 7 * TimeSpan::kTicksPerDay}};
});

void ForEachPair(std::string_view duration, const auto& take) {
  RunGuarded([&] {
    for (const RegexMatch& pair : pairs->Matches(duration)) {
      take(ParseInt(pair.namedGroups.At("value")), pair.namedGroups.At("unit"));
    }
  });
}

}  // namespace

TimeSpan Duration::Parse(std::string_view duration) {
  std::int64_t sum = 0;
  ForEachPair(duration, [&](int value, const std::string& unit) {
    const std::int64_t ticks = unitTicks->At(unit);
    // Dividing the room that is left avoids an overflow in the test itself. The throw comes before
    // the addition, so `sum` keeps the earlier pairs.
    if (value > (TimeSpan::MaxValue().Ticks() - sum) / ticks) {
      throw OverflowError("The duration is too long.");
    }
    sum += value * ticks;
  });
  return TimeSpan::FromTicks(sum);
}

std::string Duration::Localize(std::string_view duration) {
  List<std::string> parts;
  ForEachPair(duration, [&](int value, const std::string& unit) {
    parts.Add(Format("{0} {1}", value, GetLocalizedUnit(value, unit)));
  });
  return Join(" ", parts);
}

std::string Duration::GetLocalizedUnit(int value, std::string_view unit) {
  // One day looks up "DurationUnit_d_s" and twelve hours "DurationUnit_h_p"; zero takes the plural
  // too. The bare unit letter is the fallback.
  return Localization::TextOr(Format("DurationUnit_{0}_{1}", unit, value == 1 ? "s" : "p"), unit);
}

}  // namespace tresk::ui
