#include "platform/base/number_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk::detail {
namespace {

constexpr int kMaxPlainExponent = 15;
constexpr int kMinPlainExponent = -4;

/// A letter and up to two digits, such as "n0".
struct StandardFormat {
  static Optional<StandardFormat> Read(std::string_view pattern) {
    if (pattern.empty() || pattern.size() > 3) return {};
    if (!std::isalpha(static_cast<unsigned char>(pattern[0]))) return {};
    if (pattern.find_first_not_of("0123456789", 1) != pattern.npos) return {};
    const char letter = static_cast<char>(std::toupper(pattern[0]));
    return StandardFormat{letter, letter == pattern[0], TryParseInt(pattern.substr(1))};
  }

  char letter;
  bool isUpperCase;
  Optional<int> precision;
};

std::string Sign(const Digits& number) { return number.negative ? "-" : ""; }

std::string Fixed(Digits number, int decimals, bool grouped, const Culture& culture) {
  number.RoundTo(number.point + decimals);
  std::string text = Sign(number);
  for (int left = std::max(number.point, 1); left > 0; --left) {
    text += number.At(number.point - left);
    if (grouped && left > 1 && left % 3 == 1) text += culture.groupSeparator;
  }
  if (decimals > 0) text += culture.decimalSeparator;
  for (int i = 0; i < decimals; ++i) text += number.At(number.point + i);
  return text;
}

std::string InFull(const Digits& number, const Culture& culture) {
  const int decimals = static_cast<int>(number.digits.size()) - number.point;
  return Fixed(number, std::max(decimals, 0), false, culture);
}

std::string Scientific(Digits number, int decimals, int exponentWidth, const Culture& culture) {
  number.RoundTo(decimals + 1);
  const int exponent = number.IsZero() ? 0 : number.point - 1;
  number.point = 1;
  return Fixed(number, decimals, false, culture) + (exponent < 0 ? "E-" : "E+") +
         PadLeft(std::to_string(std::abs(exponent)), exponentWidth, '0');
}

std::string General(const Digits& number, int maxExponent, const Culture& culture) {
  const int exponent = number.point - 1;
  if (exponent >= kMinPlainExponent && exponent < maxExponent) return InFull(number, culture);
  return Scientific(number, static_cast<int>(number.digits.size()) - 1, 2, culture);
}

std::string FormatStandard(Digits number, const StandardFormat& format, const Culture& culture) {
  const Optional<int>& precision = format.precision;
  switch (format.letter) {
    case 'F':
    case 'N':
      return Fixed(number, precision.ValueOr(2), format.letter == 'N', culture);
    case 'P':
      if (!number.IsZero()) number.point += 2;
      return Fixed(number, precision.ValueOr(2), true, culture) + "%";
    case 'E': {
      const std::string text = Scientific(number, precision.ValueOr(6), 3, culture);
      return format.isUpperCase ? text : ToLower(text);
    }
    case 'G':
    case 'R':
      if (precision.ValueOr(0) == 0) return InFull(number, culture);
      number.RoundTo(*precision);
      return General(number, *precision, culture);
    default:
      throw FormatError(Format("The format '{0}' does not suit this number.", format.letter));
  }
}

/// One section of a pattern such as "#,##0.0#;-0", taken apart.
struct Section {
  struct Piece {
    char placeholder;  // '0', '#' or '.'; zero for a literal
    char literal;
  };

  void Add(char symbol) {
    const bool isDigit = symbol == '0' || symbol == '#';
    if (isDigit) {
      CountDigit(symbol == '0');
      pieces.push_back({symbol, 0});
    } else if (symbol == '.') {
      if (!std::exchange(hasPoint, true)) pieces.push_back({symbol, 0});
    } else if (symbol == ',') {
      if (!hasPoint && wholePlaces > 0) ++trailingCommas;
    } else {
      if (symbol == '%') scale += 2;
      AddLiteral(symbol);
    }
  }

  void AddLiteral(char literal) { pieces.push_back({0, literal}); }

  void CountDigit(bool isRequired) {
    if (hasPoint) {
      ++decimals;
      if (isRequired) requiredDecimals = decimals;
      return;
    }
    ++wholePlaces;
    if (isRequired || requiredWholePlaces > 0) ++requiredWholePlaces;
    if (std::exchange(trailingCommas, 0) > 0) grouped = true;
  }

  Digits Rounded(Digits number) const {
    if (!number.IsZero()) number.point += scale - 3 * trailingCommas;
    number.RoundTo(number.point + decimals);
    return number;
  }

  std::string Write(const Digits& number, const Culture& culture) const {
    const int shownDecimals =
        std::max(static_cast<int>(number.digits.size()) - number.point, requiredDecimals);
    int wholeLeft = std::max(number.point, requiredWholePlaces);
    int placesLeft = wholePlaces;
    int decimal = 0;
    std::string text;
    const auto writeWholeDigitsDownTo = [&](int place) {
      for (; wholeLeft > place; --wholeLeft) {
        text += number.At(number.point - wholeLeft);
        if (grouped && wholeLeft > 1 && wholeLeft % 3 == 1) text += culture.groupSeparator;
      }
    };
    for (const Piece& piece : pieces) {
      if (!piece.placeholder) {
        text += piece.literal;
      } else if (piece.placeholder == '.') {
        writeWholeDigitsDownTo(0);
        if (shownDecimals > 0) text += culture.decimalSeparator;
      } else if (placesLeft > 0) {
        writeWholeDigitsDownTo(--placesLeft);
      } else if (decimal < shownDecimals) {
        text += number.At(number.point + decimal++);
      }
    }
    return text;
  }

  std::vector<Piece> pieces;
  int wholePlaces = 0;
  int requiredWholePlaces = 0;
  int decimals = 0;
  int requiredDecimals = 0;
  int scale = 0;
  int trailingCommas = 0;  // each divides by a thousand
  bool hasPoint = false;
  bool grouped = false;
};

/// The sections for positive numbers, negative numbers and zero, as far as the pattern has them.
std::vector<Section> ReadSections(std::string_view pattern) {
  std::vector<Section> sections(1);
  char quote = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char symbol = pattern[i];
    if (quote ? symbol == quote : symbol == '\'' || symbol == '"') {
      quote = quote ? '\0' : symbol;
    } else if (quote) {
      sections.back().AddLiteral(symbol);
    } else if (symbol == '\\') {
      if (++i < pattern.size()) sections.back().AddLiteral(pattern[i]);
    } else if (symbol == ';') {
      sections.emplace_back();
    } else {
      sections.back().Add(symbol);
    }
  }
  return sections;
}

std::string FormatCustom(const Digits& number, std::string_view pattern, const Culture& culture) {
  const std::vector<Section> sections = ReadSections(pattern);
  const auto sectionOrFirst = [&](std::size_t index) -> const Section& {
    return sections[index < sections.size() && !sections[index].pieces.empty() ? index : 0];
  };
  const Section& section = sectionOrFirst(number.negative ? 1 : 0);
  const Digits rounded = section.Rounded(number);
  if (rounded.IsZero()) return sectionOrFirst(2).Write(rounded, culture);
  return (&section == &sections[0] ? Sign(rounded) : "") + section.Write(rounded, culture);
}

std::string FormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t bits,
                          std::string_view pattern, const Culture& culture) {
  const std::string sign = negative ? "-" : "";
  if (pattern.empty()) return sign + std::to_string(magnitude);
  const auto standard = StandardFormat::Read(pattern);
  if (standard && standard->letter == 'D') {
    return sign + PadLeft(std::to_string(magnitude), standard->precision.ValueOr(0), '0');
  }
  if (standard && standard->letter == 'X') {
    char buffer[16];
    const std::string_view hex(buffer, std::to_chars(buffer, std::end(buffer), bits, 16).ptr);
    return PadLeft(standard->isUpperCase ? ToUpper(hex) : hex, standard->precision.ValueOr(0), '0');
  }
  return FormatDigits(Digits::From(sign + std::to_string(magnitude)), pattern, culture);
}

template <class Float>
std::string FormatAnyFloat(Float value, std::string_view pattern, const Culture& culture) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buffer[32];
  char* const end =
      std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific).ptr;
  const Digits number = Digits::From({buffer, end});
  if (pattern.empty() || (pattern.size() == 1 && Contains("GgRr", pattern))) {
    return General(number, kMaxPlainExponent, culture);
  }
  return FormatDigits(number, pattern, culture);
}

}  // namespace

Digits Digits::From(std::string_view text) {
  Digits number;
  number.negative = text.starts_with('-');
  if (number.negative) text.remove_prefix(1);
  if (const auto mark = text.find('e'); mark != text.npos) {
    number.point = ParseInt(text.substr(mark + 1));
    text = text.substr(0, mark);
  }
  number.point += static_cast<int>(std::min(text.find('.'), text.size()));
  for (const char digit : text) {
    if (digit == '0' && number.digits.empty()) {
      --number.point;
    } else if (digit != '.') {
      number.digits += digit;
    }
  }
  number.RoundTo(static_cast<int>(number.digits.size()));
  return number;
}

void Digits::RoundTo(int count) {
  const bool roundsUp = At(count) >= '5';
  digits.resize(std::clamp(count, 0, static_cast<int>(digits.size())));
  digits.erase(digits.find_last_not_of(roundsUp ? '9' : '0') + 1);
  if (!roundsUp) {
    if (IsZero()) *this = {};
  } else if (digits.empty()) {
    digits = "1";
    ++point;
  } else {
    ++digits.back();
  }
}

char Digits::At(int index) const {
  return index >= 0 && index < std::ssize(digits) ? digits[index] : '0';
}

std::string FormatDigits(Digits number, std::string_view pattern, const Culture& culture) {
  if (pattern.empty()) return InFull(number, culture);
  if (const auto standard = StandardFormat::Read(pattern)) {
    return FormatStandard(std::move(number), *standard, culture);
  }
  return FormatCustom(number, pattern, culture);
}

std::string FormatSigned(std::int64_t value, int bytes, std::string_view pattern,
                         const Culture& culture) {
  const auto bits = static_cast<std::uint64_t>(value);
  const std::uint64_t mask = ~std::uint64_t{0} >> (64 - 8 * bytes);
  return FormatInteger(value < 0, value < 0 ? -bits : bits, bits & mask, pattern, culture);
}

std::string FormatUnsigned(std::uint64_t value, std::string_view pattern, const Culture& culture) {
  return FormatInteger(false, value, value, pattern, culture);
}

std::string FormatFloat(float value, std::string_view pattern, const Culture& culture) {
  return FormatAnyFloat(value, pattern, culture);
}

std::string FormatFloat(double value, std::string_view pattern, const Culture& culture) {
  return FormatAnyFloat(value, pattern, culture);
}

}  // namespace tresk::detail
