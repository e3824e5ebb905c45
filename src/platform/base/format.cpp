#include "platform/base/format.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

constexpr int kMaxWidth = 10'000;

[[noreturn]] void ThrowBadFormat(std::string_view format, std::string_view why) {
  throw FormatError("The format \"" + std::string(format) + "\" " + std::string(why) + ".");
}

/// Removes and returns what follows the first `mark`.
Optional<std::string_view> CutAfter(std::string_view& text, char mark) {
  const auto position = text.find(mark);
  if (position == text.npos) return {};
  return std::exchange(text, text.substr(0, position)).substr(position + 1);
}

/// Fills one "index,width:pattern".
std::string FillItem(std::string_view item, std::string_view format,
                     std::span<const FormatArg> args, const Culture& culture) {
  const bool startsWithDigit = !item.empty() && item[0] >= '0' && item[0] <= '9';
  const std::string_view pattern = CutAfter(item, ':').ValueOr("");
  const auto width = TryParseInt(CutAfter(item, ',').ValueOr("0"));
  const auto index = TryParseInt(item);
  if (!startsWithDigit || !index || !width || *width < -kMaxWidth || *width > kMaxWidth) {
    ThrowBadFormat(format, "has a malformed item");
  }
  if (*index >= std::ssize(args)) ThrowBadFormat(format, "lacks an argument");
  const std::string text = args[*index].Write(pattern, culture);
  if (*width == 0) return text;
  return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

}  // namespace

std::string FormatList(const Culture& culture, std::string_view format,
                       std::span<const FormatArg> args) {
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char symbol = format[i];
    if (symbol != '{' && symbol != '}') {
      text += symbol;
    } else if (i + 1 < format.size() && format[i + 1] == symbol) {
      text += format[++i];
    } else {
      const auto end = format.find_first_of("{}", i + 1);
      if (symbol == '}' || end == format.npos || format[end] == '{') {
        ThrowBadFormat(format, "has an unmatched brace");
      }
      text += FillItem(format.substr(i + 1, end - i - 1), format, args, culture);
      i = end;
    }
  }
  return text;
}

}  // namespace tresk
