/*
 * Reads time spans from text and writes them back. Parsing takes an optional minus, then days, a
 * time of day or both, and accepts the text only if nothing is left over. Writing expands a
 * pattern letter by letter; the default form is itself such a pattern, built to suit the value.
 */
#include "platform/base/time_span.h"

#include <cstdlib>

#include "platform/base/date_pattern.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

// Enough for the longest span, 10675199 days. A larger number that still fits, such as 99999999,
// saturates in `FromDays`.
constexpr int kMaxDayDigits = 8;

Optional<TimeSpan> TakeTimeOfDay(detail::Scanner& scanner) {
  const auto hours = scanner.TakeNumber(1, 2);
  // Minutes are required, seconds and fraction are not: "1:02" is an hour and two minutes, while
  // "1.5" fails, because the 5 after the day lacks minutes.
  const auto minutes = scanner.Take(":") ? scanner.TakeNumber(1, 2) : std::nullopt;
  const auto seconds = scanner.Take(":") ? scanner.TakeNumber(1, 2) : 0;
  const auto ticks = scanner.Take(".") ? scanner.TakeFraction(1, detail::kFractionDigits) : 0;
  if (!hours || !minutes || !seconds || !ticks) return {};
  if (*hours > 23 || *minutes > 59 || *seconds > 59) return {};
  return TimeSpan(*hours, *minutes, *seconds) + TimeSpan::FromTicks(*ticks);
}

Optional<TimeSpan> TakeMagnitude(detail::Scanner& scanner) {
  // Digits before a colon are hours, otherwise days. This only looks ahead, so `TakeTimeOfDay`
  // still finds the digits to read.
  if (scanner.Rest().substr(scanner.DigitCount()).starts_with(':')) return TakeTimeOfDay(scanner);
  const auto days = scanner.TakeNumber(1, kMaxDayDigits);
  const auto time = scanner.Take(".") ? TakeTimeOfDay(scanner) : TimeSpan::Zero();
  if (!days || !time) return {};
  return TimeSpan::FromDays(*days) + *time;
}

int PartOf(TimeSpan span, char letter) {
  if (letter == 'd') return span.Days();
  if (letter == 'h') return span.Hours();
  return letter == 'm' ? span.Minutes() : span.Seconds();
}

std::string DefaultPattern(TimeSpan span) {
  // The sign is a literal of the pattern, as the parts are printed without theirs: -26 hours give
  // "-d.hh:mm:ss" and so "-1.02:00:00".
  return Format("{0}{1}hh:mm:ss{2}", span.Ticks() < 0 ? "-" : "", span.Days() != 0 ? "d." : "",
                span.Ticks() % TimeSpan::kTicksPerSecond != 0 ? ".fffffff" : "");
}

}  // namespace

Optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  const std::string trimmed = Trim(text);
  detail::Scanner scanner(trimmed);
  const bool isNegative = scanner.Take("-");
  const auto magnitude = TakeMagnitude(scanner);
  if (!magnitude || !scanner.IsAtEnd()) return {};
  return isNegative ? -*magnitude : *magnitude;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
  if (const auto span = TryParse(text)) return *span;
  throw FormatError(Format("'{0}' is not a time span.", text));
}

std::string TimeSpan::ToString(std::string_view format, const Culture&) const {
  const bool isDefault = format.empty() || format == "c";
  std::string text;
  for (const auto& token :
       detail::ReadPattern(isDefault ? DefaultPattern(*this) : format, "dhmsfF")) {
    if (!token.letter) {
      text += token.literal;
    } else if (token.letter == 'f' || token.letter == 'F') {
      detail::AppendFraction(text, ticks_, token);
    } else {
      // Each part carries the span's sign, which is dropped here. A caller's pattern therefore
      // shows no minus by itself: "hh:mm" turns -90 minutes into "01:30".
      text += detail::ZeroPadded(std::abs(PartOf(*this, token.letter)), token.count);
    }
  }
  return text;
}

}  // namespace tresk
