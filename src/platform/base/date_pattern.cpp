/*
 * Splits date formats into tokens, and reads or writes the pieces that tokens describe.
 * `DatePattern` first turns a standard one-letter format into a full pattern, from a fixed list or
 * from the culture; `ReadPattern` then cuts it into runs of one letter and the literals between
 * them. `Scanner` goes through a text from the front, and a piece it refuses leaves the rest of
 * the text as it was.
 */
#include "platform/base/date_pattern.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/base/time_span.h"

namespace tresk::detail {
namespace {

[[noreturn]] void ThrowBadPattern(std::string_view pattern) {
  throw FormatError(Format("\"{0}\" is not a date or time format.", pattern));
}

Optional<std::string> WirePattern(std::string_view format) {
  if (format == "O" || format == "o") return "yyyy-MM-ddTHH:mm:ss.fffffffK";
  // The quoted letters are text; a bare M or Z would be read as a field.
  if (format == "R" || format == "r") return "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
  if (format == "u") return "yyyy-MM-dd HH:mm:ss'Z'";
  if (format == "s") return "yyyy-MM-ddTHH:mm:ss";
  return {};
}

std::string CulturePattern(std::string_view format, const Culture& culture) {
  if (format.size() > 1) return std::string(format);
  if (format == "d") return culture.shortDatePattern;
  if (format == "D") return culture.longDatePattern;
  if (format == "t") return culture.shortTimePattern;
  if (format == "T") return culture.longTimePattern;
  if (format == "f") return culture.longDatePattern + " " + culture.shortTimePattern;
  if (format == "F") return culture.longDatePattern + " " + culture.longTimePattern;
  if (format == "g") return culture.shortDatePattern + " " + culture.shortTimePattern;
  // An empty format counts as "G".
  if (format != "G" && !format.empty()) ThrowBadPattern(format);
  return culture.shortDatePattern + " " + culture.longTimePattern;
}

}  // namespace

std::vector<PatternToken> ReadPattern(std::string_view pattern, std::string_view letters) {
  std::vector<PatternToken> tokens;
  const auto addLiteral = [&](std::string_view literal) {
    if (literal.empty()) return;
    // Neighbouring literals join, so "d 'de' MMMM" yields d, " de " and MMMM, with no two literals
    // in a row.
    if (tokens.empty() || tokens.back().letter) tokens.emplace_back();
    tokens.back().literal += literal;
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char symbol = pattern[i];
    if (symbol == '\'' || symbol == '"') {
      const auto end = pattern.find(symbol, i + 1);
      if (end == pattern.npos) ThrowBadPattern(pattern);
      addLiteral(pattern.substr(i + 1, end - i - 1));
      i = end;
    } else if (symbol == '\\') {
      if (++i == pattern.size()) ThrowBadPattern(pattern);
      addLiteral(pattern.substr(i, 1));
    } else if (letters.find(symbol) != letters.npos) {
      // A run that reaches the end of the pattern gives `npos`, which the minimum turns into the
      // size.
      const auto end = std::min(pattern.find_first_not_of(symbol, i), pattern.size());
      tokens.push_back({symbol, static_cast<int>(end - i)});
      i = end - 1;
    } else if (symbol != '%') {  // "%d" is the pattern "d", as opposed to the standard format
      addLiteral(pattern.substr(i, 1));
    }
  }
  return tokens;
}

DatePattern::DatePattern(std::string_view format, const Culture& requested) {
  const auto wire = WirePattern(format);
  tokens = ReadPattern(wire ? *wire : CulturePattern(format, requested), "yMdHhmsfFtzKZ/:");
  // The requested culture is kept by address, so it must outlive the pattern.
  culture = wire ? &Culture::Invariant() : &requested;
}

std::string ZeroPadded(std::int64_t number, int width) {
  return PadLeft(std::to_string(number), width, '0');
}

void AppendFraction(std::string& text, std::int64_t ticks, const PatternToken& token) {
  if (token.count > kFractionDigits) ThrowBadPattern(std::string(token.count, token.letter));
  // A twentieth of a second is 500,000 ticks, padded to "0500000", so "ff" writes "05". Surplus
  // digits are cut, not rounded.
  std::string digits = ZeroPadded(std::abs(ticks % TimeSpan::kTicksPerSecond), kFractionDigits);
  digits.resize(token.count);
  if (token.letter == 'F') digits = TrimEnd(digits, "0");
  // When F leaves no digits, the point written before them goes too: "05." becomes "05".
  if (digits.empty() && text.ends_with('.')) text.pop_back();
  text += digits;
}

int Scanner::DigitCount() const {
  return static_cast<int>(std::min(rest_.find_first_not_of("0123456789"), rest_.size()));
}

bool Scanner::Take(std::string_view literal) {
  // An empty literal never matches, so a culture with an empty designator does not find it
  // everywhere.
  if (literal.empty() || rest_.size() < literal.size()) return false;
  if (!EqualsIgnoreCase(rest_.substr(0, literal.size()), literal)) return false;
  rest_.remove_prefix(literal.size());
  return true;
}

Optional<int> Scanner::TakeNumber(int minDigits, int maxDigits) {
  // Digits past the maximum stay for the next token: "yyyyMMdd" reads "20240131" as 2024, 01 and
  // 31.
  const int count = std::min(DigitCount(), maxDigits);
  if (count < minDigits) return {};
  const auto number = TryParseInt(rest_.substr(0, count));
  if (number) rest_.remove_prefix(count);
  return number;
}

Optional<int> Scanner::TakeFraction(int minDigits, int maxDigits) {
  const int count = std::min(DigitCount(), maxDigits);
  if (count < minDigits) return {};
  std::string digits(rest_.substr(0, count));
  // Zeros on the right turn the digits into ticks: "5" becomes 5,000,000, half a second, and no
  // digits become 0. Digits finer than a tick are taken from the text but cut off.
  digits.resize(kFractionDigits, '0');
  rest_.remove_prefix(count);
  return ParseInt(digits);
}

}  // namespace tresk::detail
