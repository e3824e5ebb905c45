/*
 * Measures, cuts, maps, splits and compares UTF-8 text, with ICU supplying the Unicode data. Work
 * that depends on characters goes through `ForEachCharacter`, which hands out each code point with
 * its byte range. Helpers that rebuild text from code points write U+FFFD for malformed bytes,
 * while trimming and splitting copy the original bytes. Lengths and positions in the public
 * functions are UTF-16 units, not bytes.
 */
#include "platform/base/text.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

#include "platform/base/errors.h"

namespace tresk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Character {
  // Code points above U+FFFF take a surrogate pair in UTF-16, so an emoji such as U+1F600 counts
  // as 2. A malformed piece is read as U+FFFD and counts as 1.
  int Utf16Length() const { return codePoint > 0xFFFF ? 2 : 1; }

  char32_t codePoint;
  // Byte offsets into the walked text, with `end` exclusive: in "éa" the first character has 0 and
  // 2, the second 2 and 3.
  std::size_t begin;
  std::size_t end;
  bool isValid;
};

template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
  for (std::size_t end = 0; end < text.size();) {
    const std::size_t begin = end;
    UChar32 decoded = 0;
    // Moves `end` past at least one byte even when the input is malformed, so the loop always
    // finishes. A negative result marks the malformed piece.
    U8_NEXT(text, end, text.size(), decoded);
    const bool isValid = decoded >= 0;
    visit(Character{isValid ? static_cast<char32_t>(decoded) : kReplacement, begin, end, isValid});
  }
}

void Append(std::string& text, char32_t codePoint) {
  // The append macro below checks nothing, so surrogates and values beyond the Unicode range have
  // to be replaced first.
  if (codePoint > 0x10FFFF || U_IS_SURROGATE(codePoint)) codePoint = kReplacement;
  char bytes[U8_MAX_LENGTH];
  std::size_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, codePoint);
  text.append(bytes, length);
}

std::string MapCharacters(std::string_view text, UChar32 (*map)(UChar32)) {
  std::string mapped;
  ForEachCharacter(text, [&](Character c) { Append(mapped, map(c.codePoint)); });
  return mapped;
}

// Simple folding turns one code point into exactly one, so "ß" does not match "ss".
std::string FoldCase(std::string_view text) {
  return MapCharacters(text, [](UChar32 c) { return u_foldCase(c, U_FOLD_CASE_DEFAULT); });
}

icu::UnicodeString ToIcu(std::string_view text) { return icu::UnicodeString::fromUTF8(text); }

enum class Ends { Start, End, Both };

// Finds the first and last wanted characters in one forward walk; unwanted ones between them stay.
// For "  ab " and white space, `begin` is 2 and `end` is 4, which gives "ab". `Start` moves `end`
// to 5 for "ab ", and `End` moves `begin` to 0 for "  ab".
template <class IsUnwanted>
std::string TrimEnds(std::string_view text, Ends ends, IsUnwanted isUnwanted) {
  std::size_t begin = text.size();
  std::size_t end = 0;
  ForEachCharacter(text, [&](Character c) {
    if (isUnwanted(c.codePoint)) return;
    begin = std::min(begin, c.begin);
    end = c.end;
  });
  // A wanted character ends at byte 1 or later, so 0 means that there was none.
  if (end == 0) return {};
  if (ends == Ends::Start) end = text.size();
  if (ends == Ends::End) begin = 0;
  return std::string(text.substr(begin, end - begin));
}

auto IsOneOf(std::string_view characters) {
  // The set is decoded into the lambda itself, so it does not depend on the caller's view.
  // Comparing code points keeps a multi-byte character from matching by one of its bytes.
  return [set = ToCodePoints(characters)](char32_t c) { return set.find(c) != set.npos; };
}

void AddPart(List<std::string>& parts, std::string_view part, EmptyParts emptyParts) {
  if (!part.empty() || emptyParts == EmptyParts::Keep) parts.Add(std::string(part));
}

std::string Padding(std::string_view text, int length, char padding) {
  // A length of 5 for "ab" gives 3 characters. Text that is already long enough gets none, and a
  // negative length counts as 0.
  return std::string(std::max(std::max(length, 0) - Utf16Length(text), 0), padding);
}

bool IsInCategories(char32_t character, std::uint32_t mask) {
  return (U_GET_GC_MASK(character) & mask) != 0;
}

std::unique_ptr<const icu::Collator> MakeCollator() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<const icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) throw NotSupportedError("The collation data is missing.");
  return collator;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  bool isValid = true;
  // Tests the flag and not the code point, because a correctly encoded U+FFFD in the text is
  // valid.
  ForEachCharacter(text, [&](Character c) { isValid &= c.isValid; });
  return isValid;
}

void RequireUtf8(std::string_view text) {
  if (!IsValidUtf8(text)) throw FormatError("The text is not valid UTF-8.");
}

std::u32string ToCodePoints(std::string_view text) {
  std::u32string codePoints;
  ForEachCharacter(text, [&](Character c) { codePoints += c.codePoint; });
  return codePoints;
}

std::string ToUtf8(std::u32string_view codePoints) {
  std::string text;
  for (const char32_t codePoint : codePoints) Append(text, codePoint);
  return text;
}

std::string ToUtf8(char32_t codePoint) { return ToUtf8(std::u32string_view(&codePoint, 1)); }

std::u16string ToUtf16(std::string_view text) {
  const icu::UnicodeString units = ToIcu(text);
  return {units.getBuffer(), static_cast<std::size_t>(units.length())};
}

std::string ToUtf8(std::u16string_view units) {
  std::string text;
  icu::UnicodeString(units.data(), static_cast<int>(units.size())).toUTF8String(text);
  return text;
}

int Utf16Length(std::string_view text) {
  int length = 0;
  ForEachCharacter(text, [&](Character c) { length += c.Utf16Length(); });
  return length;
}

std::string Utf16Substring(std::string_view text, int start, int length) {
  const int total = Utf16Length(text);
  if (start < 0 || start > total) throw ArgumentOutOfRangeError("start");
  // Compared with what is left after `start`, since `start + length` could overflow before it is
  // checked.
  if (length < 0 || length > total - start) throw ArgumentOutOfRangeError("length");
  std::string part;
  int position = 0;
  ForEachCharacter(text, [&](Character c) {
    const int first = std::exchange(position, position + c.Utf16Length());
    // A character must lie wholly inside the range. In "a😀b" the emoji covers units 1 to 3, so
    // start 0 and length 2 give "a", and start 2 and length 2 give "b".
    if (first >= start && position <= start + length) Append(part, c.codePoint);
  });
  return part;
}

std::string Utf16Substring(std::string_view text, int start) {
  // A `start` past the end makes this length negative, but `start` is checked first, so the error
  // names it.
  return Utf16Substring(text, start, Utf16Length(text) - start);
}

std::string Truncate(std::string_view text, int maxLength) {
  // Clamping makes any `maxLength` acceptable: a negative one gives an empty text, and a large one
  // the whole text.
  return Utf16Substring(text, 0, std::clamp(maxLength, 0, Utf16Length(text)));
}

std::string PadLeft(std::string_view text, int length, char padding) {
  return Padding(text, length, padding).append(text);
}

std::string PadRight(std::string_view text, int length, char padding) {
  return std::string(text) + Padding(text, length, padding);
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }
std::string Trim(std::string_view text) { return TrimEnds(text, Ends::Both, IsWhiteSpace); }
std::string TrimStart(std::string_view text) { return TrimEnds(text, Ends::Start, IsWhiteSpace); }
std::string TrimEnd(std::string_view text) { return TrimEnds(text, Ends::End, IsWhiteSpace); }

std::string Trim(std::string_view text, std::string_view unwanted) {
  return TrimEnds(text, Ends::Both, IsOneOf(unwanted));
}

std::string TrimStart(std::string_view text, std::string_view unwanted) {
  return TrimEnds(text, Ends::Start, IsOneOf(unwanted));
}

std::string TrimEnd(std::string_view text, std::string_view unwanted) {
  return TrimEnds(text, Ends::End, IsOneOf(unwanted));
}

List<std::string> Split(std::string_view text, char separator, EmptyParts emptyParts) {
  return Split(text, std::string_view(&separator, 1), emptyParts);
}

List<std::string> Split(std::string_view text, std::string_view separator, EmptyParts emptyParts) {
  List<std::string> parts;
  // An empty separator would be found at 0 forever, so it skips the loop and the text stays in one
  // piece. "a,,b" split at "," gives "a", "" and "b", or just "a" and "b" with `Drop`.
  for (std::size_t end = 0; !separator.empty() && (end = text.find(separator)) != text.npos;) {
    AddPart(parts, text.substr(0, end), emptyParts);
    text.remove_prefix(end + separator.size());
  }
  // The rest after the last separator is a part too: "a," ends with an empty one under `Keep`, and
  // an empty text gives one empty part.
  AddPart(parts, text, emptyParts);
  return parts;
}

List<std::string> SplitAny(std::string_view text, std::string_view separators,
                           EmptyParts emptyParts) {
  const auto isSeparator = IsOneOf(separators);
  List<std::string> parts;
  std::size_t begin = 0;
  ForEachCharacter(text, [&](Character c) {
    if (!isSeparator(c.codePoint)) return;
    AddPart(parts, text.substr(begin, c.begin - begin), emptyParts);
    begin = c.end;
  });
  AddPart(parts, text.substr(begin), emptyParts);
  return parts;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would match at 0 each time without shortening the text, and the loop would
  // never end.
  if (from.empty()) throw ArgumentError("The text to replace is empty.", "from");
  std::string replaced;
  for (std::size_t end = 0; (end = text.find(from)) != text.npos;) {
    // What is inserted is not searched again: replacing "a" by "aa" in "aa" gives "aaaa" and
    // stops.
    replaced.append(text.substr(0, end)).append(to);
    text.remove_prefix(end + from.size());
  }
  return replaced.append(text);
}

std::string ToUpper(std::string_view text) { return MapCharacters(text, u_toupper); }
std::string ToLower(std::string_view text) { return MapCharacters(text, u_tolower); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Most texts differ in their first letter, and are told apart without being folded.
  const auto startsInAscii = [](std::string_view text) {
    return !text.empty() && U8_IS_SINGLE(text[0]);
  };
  // Setting bit 0x20 makes "A" and "a" equal. It also merges a few signs, such as "@" and "`", but
  // those merely go on to the full comparison. Both must start in ASCII, because some other
  // characters fold into it: the Kelvin sign folds to "k".
  if (startsInAscii(a) && startsInAscii(b) && (a[0] | 0x20) != (b[0] | 0x20)) return false;
  return FoldCase(a) == FoldCase(b);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
  return Contains(FoldCase(text), FoldCase(part));
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  // Both are folded before their bytes are compared, since folding can change the byte length: the
  // Kelvin sign shrinks from three bytes to one.
  return FoldCase(text).starts_with(FoldCase(prefix));
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  return FoldCase(text).ends_with(FoldCase(suffix));
}

int CompareAlphabetically(std::string_view a, std::string_view b) {
  // Made on the first call and shared by later ones. If making it throws, the next call tries
  // again. It uses the root locale, so the order does not follow the device's language.
  static const auto collator = MakeCollator();
  UErrorCode status = U_ZERO_ERROR;
  return collator->compareUTF8(a, b, status);
}

// Decomposition splits "é" into "e" and a combining accent, and the loop drops the accent. Letters
// that do not decompose, such as "ø", stay as they are.
std::string RemoveDiacritics(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString decomposed =
      icu::Normalizer2::getNFDInstance(status)->normalize(ToIcu(text), status);
  icu::UnicodeString bare;
  // Steps by code point, so a surrogate pair is tested once and as a whole.
  for (int i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
    if (!IsInCategories(decomposed.char32At(i), U_GC_MN_MASK)) bare += decomposed.char32At(i);
  }
  std::string composed;
  // Composes again what decomposition split but the loop kept, such as Korean syllables.
  icu::Normalizer2::getNFCInstance(status)->normalize(bare, status).toUTF8String(composed);
  return composed;
}

bool IsLetter(char32_t character) { return IsInCategories(character, U_GC_L_MASK); }
// Decimal digits of every script count, not just 0 to 9, so a digit found here cannot be turned
// into a number by subtracting '0'.
bool IsDigit(char32_t character) { return IsInCategories(character, U_GC_ND_MASK); }
bool IsLetterOrDigit(char32_t character) { return IsLetter(character) || IsDigit(character); }
// Follows the Unicode White_Space property: the no-break space counts, the zero-width space does
// not.
bool IsWhiteSpace(char32_t character) { return u_isUWhiteSpace(character); }
// Letters of scripts without case, such as Chinese, are neither upper nor lower.
bool IsUpper(char32_t character) { return IsInCategories(character, U_GC_LU_MASK); }
bool IsLower(char32_t character) { return IsInCategories(character, U_GC_LL_MASK); }
bool IsPunctuation(char32_t character) { return IsInCategories(character, U_GC_P_MASK); }
// Currency and mathematical signs such as "$" and "+" belong here and not to punctuation.
bool IsSymbol(char32_t character) { return IsInCategories(character, U_GC_S_MASK); }
// Covers the control codes only, not invisible format characters such as the zero-width joiner.
bool IsControl(char32_t character) { return IsInCategories(character, U_GC_CC_MASK); }

}  // namespace tresk
