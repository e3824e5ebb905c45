#include "platform/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

template <class Number>
struct Reading {
  Optional<Number> OrNothing() const {
    return error == std::errc() ? Optional<Number>(value) : std::nullopt;
  }

  Number OrThrow(std::string_view text) const {
    if (error == std::errc()) return value;
    if (error == std::errc::result_out_of_range) {
      throw OverflowError(Format("The number '{0}' is out of range.", text));
    }
    throw FormatError(Format("'{0}' is not a number.", text));
  }

  Number value{};
  std::errc error{};
};

template <class Number>
Reading<Number> Read(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Reading<Number> reading;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), reading.value);
  reading.error = end == text.data() + text.size() ? error : std::errc::invalid_argument;
  return reading;
}

template <class Float>
Reading<Float> ReadFloat(std::string_view text, const Culture& culture) {
  if (culture.decimalSeparator == ".") return Read<Float>(text);
  return Read<Float>(Replace(text, culture.decimalSeparator, "."));
}

}  // namespace

int RoundToInt(double value) { return SaturateToInt(Round(value)); }
std::int64_t RoundToInt64(double value) { return SaturateToInt<std::int64_t>(Round(value)); }
int FloorToInt(double value) { return SaturateToInt(std::floor(value)); }
int CeilToInt(double value) { return SaturateToInt(std::ceil(value)); }

double Round(double value, int decimals) {
  if (decimals == 0) return std::nearbyint(value);
  const double scale = std::pow(10.0, decimals);
  return std::isfinite(value * scale) ? std::nearbyint(value * scale) / scale : value;
}

Optional<int> TryParseInt(std::string_view text) { return Read<int>(text).OrNothing(); }

Optional<std::int64_t> TryParseInt64(std::string_view text) {
  return Read<std::int64_t>(text).OrNothing();
}

Optional<double> TryParseDouble(std::string_view text, const Culture& culture) {
  return ReadFloat<double>(text, culture).OrNothing();
}

Optional<float> TryParseFloat(std::string_view text, const Culture& culture) {
  return ReadFloat<float>(text, culture).OrNothing();
}

Optional<bool> TryParseBool(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  if (word != "true" && word != "false") return {};
  return word == "true";
}

int ParseInt(std::string_view text) { return Read<int>(text).OrThrow(text); }

std::int64_t ParseInt64(std::string_view text) { return Read<std::int64_t>(text).OrThrow(text); }

double ParseDouble(std::string_view text, const Culture& culture) {
  return ReadFloat<double>(text, culture).OrThrow(text);
}

float ParseFloat(std::string_view text, const Culture& culture) {
  return ReadFloat<float>(text, culture).OrThrow(text);
}

bool ParseBool(std::string_view text) {
  if (const auto value = TryParseBool(text)) return *value;
  throw FormatError(Format("'{0}' is neither true nor false.", text));
}

}  // namespace tresk
