#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/culture.h"
#include "platform/base/optional.h"
#include "platform/base/saturate.h"

namespace tresk {

// Floats to integers. Like `SaturateToInt`, which cuts towards zero, these saturate and turn NaN
// into zero.

int RoundToInt(double value);  // halves go to the even neighbour
std::int64_t RoundToInt64(double value);
int FloorToInt(double value);
int CeilToInt(double value);

/// Rounds to `decimals` places; halves go to the even neighbour.
double Round(double value, int decimals = 0);

// Text to numbers. Blanks around the number and a leading sign are allowed. The `Try` forms give
// nothing where the others throw FormatError, or OverflowError for a number that does not fit.

Optional<int> TryParseInt(std::string_view text);
Optional<std::int64_t> TryParseInt64(std::string_view text);
Optional<double> TryParseDouble(std::string_view text, const Culture& = Culture::Invariant());
Optional<float> TryParseFloat(std::string_view text, const Culture& = Culture::Invariant());
Optional<bool> TryParseBool(std::string_view text);  // "true" or "false", in any case

int ParseInt(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
double ParseDouble(std::string_view text, const Culture& = Culture::Invariant());
float ParseFloat(std::string_view text, const Culture& = Culture::Invariant());
bool ParseBool(std::string_view text);

}  // namespace tresk
