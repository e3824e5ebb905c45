#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/culture.h"
#include "platform/base/optional.h"

// What the writers and readers of dates and spans share.
namespace tresk::detail {

inline constexpr int kFractionDigits = 7;

/// A run of one pattern letter, or else literal text.
struct PatternToken {
  char letter = 0;
  int count = 0;
  std::string literal;
};

/// Takes a pattern apart. Quotes and backslashes make literals of the `letters`.
std::vector<PatternToken> ReadPattern(std::string_view pattern, std::string_view letters);

/// The tokens of a date format, with the standard one-letter formats spelt out.
struct DatePattern {
  DatePattern(std::string_view format, const Culture& requested);

  std::vector<PatternToken> tokens;
  const Culture* culture;  // the wire formats ignore the requested one
};

std::string ZeroPadded(std::int64_t number, int width);
/// Appends the part of a second for a run of 'f', or of 'F', which drops zeros and then the point.
void AppendFraction(std::string& text, std::int64_t ticks, const PatternToken& token);

/// Takes pieces off the front of a text; what does not match takes nothing.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  std::string_view Rest() const { return rest_; }
  bool IsAtEnd() const { return rest_.empty(); }
  /// How many digits come next.
  int DigitCount() const;

  /// Matches in any case.
  bool Take(std::string_view literal);
  Optional<int> TakeNumber(int minDigits, int maxDigits);
  /// The digits after the point of a second, as ticks.
  Optional<int> TakeFraction(int minDigits, int maxDigits);

 private:
  std::string_view rest_;
};

}  // namespace tresk::detail
