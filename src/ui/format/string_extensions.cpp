/*
 * Parses, cuts and recases short texts. Operations that work by character go through code points
 * and back to UTF-8, because cutting the bytes directly could leave half a character. They build
 * new strings and keep no state between calls.
 */
#include "ui/format/string_extensions.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk::ui {
namespace {

constexpr int kLongestSingleName = 13;

std::string Initial(std::string_view word) { return ToUtf8(ToCodePoints(word).substr(0, 1)); }

}  // namespace

DateTime StringExtensions::ParseDateTime(std::string_view value) {
  // The fixed forms come before the current culture's, so that a text in one of them reads the
  // same in every locale.
  for (const std::string_view format : {"O", "yyyy-MM-dd"}) {
    if (const auto date = DateTime::TryParseExact(value, format)) return *date;
  }
  return DateTime::TryParse(value, DateStyle::None, Culture::Current()).ValueOrDefault();
}

Optional<std::string> StringExtensions::NullIfEmpty(std::string str) {
  if (str.empty()) return {};
  return str;
}

List<std::string> StringExtensions::SplitByLength(std::string_view str, int maxLength) {
  if (maxLength <= 0) throw ArgumentOutOfRangeError("maxLength");
  const std::u32string characters = ToCodePoints(str);
  const auto length = static_cast<std::size_t>(maxLength);
  List<std::string> pieces;
  // The test for zero lets an empty text through once and yields one empty piece. With a length of
  // 2, "abcde" gives "ab", "cd" and "e".
  for (std::size_t at = 0; at == 0 || at < characters.size(); at += length) {
    pieces.Add(ToUtf8(characters.substr(at, length)));
  }
  return pieces;
}

std::string StringExtensions::Reverse(std::string_view s) {
  std::u32string characters = ToCodePoints(s);
  std::ranges::reverse(characters);
  return ToUtf8(characters);
}

std::string StringExtensions::FirstCharToUpper(std::string_view input, bool force) {
  if (input.empty()) throw ArgumentError("input cannot be empty", "input");
  const std::string rest = ToUtf8(ToCodePoints(input).substr(1));
  return ToUpper(Initial(input)) + (force ? ToLower(rest) : rest);
}

std::string StringExtensions::CensorUserName(std::string_view userName) {
  // A name containing "Player" is returned whole, however long it is.
  if (Contains(userName, "Player")) return std::string(userName);
  const List<std::string> parts = Split(userName, ' ');
  if (parts.Count() == 2) return Format("{0} {1}.", parts[0], Initial(parts[1]));
  // Words after the third are dropped: "Anna Maria De Rossi" becomes "Anna Maria D.".
  if (parts.Count() > 2) return Format("{0} {1} {2}.", parts[0], parts[1], Initial(parts[2]));
  // A single word of 13 UTF-16 units stays as it is; from 14 on it is cut and ends in a full stop.
  if (Utf16Length(userName) <= kLongestSingleName) return std::string(userName);
  return Format("{0}.", Truncate(userName, kLongestSingleName));
}

}  // namespace tresk::ui
