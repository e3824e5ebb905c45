/*
 * Checks that the text functions count and cut UTF-8 strings in UTF-16 units without breaking a
 * character, and that regular expressions handle the same kind of text. The tests share no state.
 * Their inputs mix characters of one, two and four bytes, because plain ASCII would hide a count
 * made in the wrong unit.
 */
#include "platform/base/text.h"

#include <gtest/gtest.h>

#include "platform/base/regex.h"

namespace tresk {
namespace {

using Texts = List<std::string>;

TEST(Text, CountsAndCutsByUtf16UnitWithoutSplittingACharacter) {
  // The emoji takes two of the five units, so position 3 falls inside it: Truncate then drops it
  // whole, and Utf16Substring starts after it.
  EXPECT_EQ(Utf16Length("aè😀z"), 5);
  EXPECT_EQ(Truncate("aè😀z", 3), "aè");
  EXPECT_EQ(Truncate("aè😀z", 4), "aè😀");
  EXPECT_EQ(Utf16Substring("aè😀z", 3), "z");
  EXPECT_THROW(Utf16Substring("abc", 2, 2), ArgumentOutOfRangeError);
  EXPECT_EQ(ToUtf8(ToUtf16("aè😀")), "aè😀");
}

TEST(Text, SurvivesMalformedBytes) {
  for (const char* text : {"\xFF", "\xC3", "\xC0\x80", "\xED\xA0\x80", "a\xF0\x9F\x98"}) {
    EXPECT_THROW(RequireUtf8(text), FormatError);
    EXPECT_TRUE(IsValidUtf8(ToUpper(text) + Truncate(text, 9)));
  }
}

TEST(Text, KnowsUnicodeCaseAndClasses) {
  EXPECT_EQ(ToUpper("perché"), "PERCHÉ");
  EXPECT_TRUE(EqualsIgnoreCase("Èlite", "èLITE"));
  EXPECT_EQ(RemoveDiacritics("Città"), "Citta");
  EXPECT_LT(CompareAlphabetically("èva", "Zoe"), 0);
  EXPECT_EQ(Trim("\u00A0 a b\n"), "a b");
  EXPECT_EQ(TrimEnd("…a……", "…"), "…a");
}

TEST(Text, SplitsAndReplaces) {
  EXPECT_EQ(Split(",a,,b", ','), (Texts{"", "a", "", "b"}));
  EXPECT_EQ(SplitAny("a;b, c", ";, ", EmptyParts::Drop), (Texts{"a", "b", "c"}));
  EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
}

TEST(Regex, FindsGroupsInUnicodeText) {
  const Regex pair(R"((?<key>\w+)=(\d+)?)");
  const auto matches = pair.Matches("città=3 è=");
  ASSERT_EQ(matches.Count(), 2);
  EXPECT_EQ(matches[0].groups, (Texts{"città=3", "città", "3"}));
  // Offsets count bytes: "città=3 " takes 9, since à is two bytes long.
  EXPECT_EQ(matches[1].offset, 9u);
  // No group 9 exists, so $9 stays as written.
  EXPECT_EQ(pair.Replace("é a=1!", "$2$$${key}$9"), "é 1$a$9!");
  EXPECT_EQ(Regex(R"(\s*,\s*)").Split("a , b,c"), (Texts{"a", "b", "c"}));
  EXPECT_TRUE(Regex(Regex::Escape("[È+]"), LetterCase::Ignore).IsMatch("x[è+]"));
  EXPECT_TRUE(Regex("^$").IsMatch({}));
}

TEST(Regex, RefusesBadPatternsAndEndlessSearches) {
  EXPECT_THROW(Regex("(a"), ArgumentError);
  EXPECT_THROW(Regex("^(a+)+$").IsMatch(std::string(60, 'a') + "b"), TimeoutError);
}

}  // namespace
}  // namespace tresk
