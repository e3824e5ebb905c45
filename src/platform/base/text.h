#pragma once

#include <string>
#include <string_view>

#include "platform/base/list.h"

// Text is UTF-8 in a std::string. The helpers that measure, cut or map it read a malformed byte as
// U+FFFD; `RequireUtf8` refuses such text where it enters. `Join` is in format.h.
namespace tresk {

bool IsValidUtf8(std::string_view text);
/// Throws FormatError unless the text is well formed.
void RequireUtf8(std::string_view text);

std::u32string ToCodePoints(std::string_view text);
std::string ToUtf8(std::u32string_view codePoints);
std::string ToUtf8(char32_t codePoint);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view units);

/// The length in UTF-16 units, which is what every limit on names and messages counts.
int Utf16Length(std::string_view text);
/// Cuts by UTF-16 unit; a character that an end would split is left out. Throws
/// ArgumentOutOfRangeError for a range outside the text.
std::string Utf16Substring(std::string_view text, int start, int length);
std::string Utf16Substring(std::string_view text, int start);
/// The longest beginning of at most `maxLength` UTF-16 units.
std::string Truncate(std::string_view text, int maxLength);
std::string PadLeft(std::string_view text, int length, char padding = ' ');
std::string PadRight(std::string_view text, int length, char padding = ' ');

/// Whether the text is empty or only white space.
bool IsBlank(std::string_view text);
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
/// These remove any of the characters in `unwanted` instead of white space.
std::string Trim(std::string_view text, std::string_view unwanted);
std::string TrimStart(std::string_view text, std::string_view unwanted);
std::string TrimEnd(std::string_view text, std::string_view unwanted);

enum class EmptyParts { Keep, Drop };
List<std::string> Split(std::string_view text, char separator, EmptyParts = EmptyParts::Keep);
List<std::string> Split(std::string_view text, std::string_view separator,
                        EmptyParts = EmptyParts::Keep);
/// Splits at each of the characters in `separators`.
List<std::string> SplitAny(std::string_view text, std::string_view separators,
                           EmptyParts = EmptyParts::Keep);

bool Contains(std::string_view text, std::string_view part);
/// Replaces every `from`, which must not be empty.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Case is mapped character by character, the same in every language.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
/// Dictionary order, for lists that people read: negative, zero or positive.
int CompareAlphabetically(std::string_view a, std::string_view b);
/// "Perché" becomes "Perche".
std::string RemoveDiacritics(std::string_view text);

bool IsLetter(char32_t character);
bool IsDigit(char32_t character);
bool IsLetterOrDigit(char32_t character);
bool IsWhiteSpace(char32_t character);
bool IsUpper(char32_t character);
bool IsLower(char32_t character);
bool IsPunctuation(char32_t character);
bool IsSymbol(char32_t character);
bool IsControl(char32_t character);

}  // namespace tresk
