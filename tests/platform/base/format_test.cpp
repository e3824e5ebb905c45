/*
 * Checks the way from values to text and back: composite formats, number patterns, cultures, enum
 * names, decimals and identifiers. Most tests run through a table of inputs with the exact text or
 * error expected. Malformed text and numbers out of range are told apart by the type of the error.
 */
#include "platform/base/format.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/base/date_time.h"
#include "platform/base/decimal.h"
#include "platform/base/guid.h"
#include "platform/base/numbers.h"

namespace tresk {
namespace {

// The underscore avoids the C++ keyword; as text the name is plain private. Its value is 6, one
// after Friends.
enum class Visibility { Open, Friends = 5, private_ };
TRESK_ENUM_NAMES(Visibility, Open, Friends, private_);

TEST(Format, FillsItemsOfEveryKind) {
  // Doubled braces stand for one, so the last part is a brace, item 2, and a brace.
  EXPECT_EQ(Format("{1}/{0} {{{2}}}", 7, "of", true), "of/7 {True}");
  // Width counts characters, not bytes: the two-byte é gets three blanks to fill four places. A
  // negative width aligns left.
  EXPECT_EQ(Format("[{0,4}|{0,-4}|{1,6:0.0}]", "é", 2.25), "[   é|é   |   2.3]");
  // A value without a name is written as its number.
  EXPECT_EQ(Format("{0} {0:D} {1}", Visibility::Friends, Visibility{9}), "Friends 5 9");
  EXPECT_EQ(Format("<{0}><{1:D2}>", Optional<int>(), Optional<int>(4)), "<><04>");
  EXPECT_EQ(Format("{0:dd/MM HH:mm}", DateTime(2024, 3, 5, 9, 7)), "05/03 09:07");
  EXPECT_EQ(Join(", ", List<int>{1, 2, 3}), "1, 2, 3");
}

TEST(Format, RefusesMalformedFormats) {
  // One argument is passed, so item 1 is already out of range. The very long numbers must be
  // refused without overflowing or padding to that width.
  for (const char* format : {"{", "}", "{0", "{}", "{a}", "{-1}", "{1}", "{0,x}", "{0:Q}", "{{0}",
                             "{0,99999999}", "{99999999999}", "{0{0}}"}) {
    EXPECT_THROW(Format(format, 1), FormatError) << format;
  }
}

TEST(Format, WritesNumbers) {
  const struct {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {{0, "", "0"},
               {0.1, "R", "0.1"},
               {1e15, "", "1E+15"},
               {1e-5, "", "1E-05"},
               {0.0001, "", "0.0001"},
               {1234567.5, "n0", "1,234,568"},
               {999.995, "N", "1,000.00"},
               {-0.04, "F1", "0.0"},
               {0.05, "F1", "0.1"},
               {0.005, "F1", "0.0"},
               {0.256, "P0", "26%"},
               {12345, "E2", "1.23E+004"},
               {1.5, "0.##", "1.5"},
               {2, "0.##", "2"},
               {0.5, "#.00", ".50"},
               {0.004, "0.##", "0"},
               {-1234.56, "#,##0.0", "-1,234.6"},
               {930, "00:00", "09:30"},
               {0.5, "0%", "50%"},
               {5, "0'%'", "5%"},
               {1500, "0,.0K", "1.5K"},
               {-3, "+0;(0);zero", "(3)"},
               {0, "+0;(0);zero", "zero"},
               {1234, "G2", "1.2E+03"}};
  // Some cases traced: 999.995 rounds up into a new thousands group, and -0.04 loses its sign once
  // it rounds to zero. The digits of 930 fill 00:00 from the right, giving 09:30. A comma just
  // before the point divides by a thousand, so 1500 becomes 1.5. A bare percent sign multiplies by
  // a hundred, a quoted one does not. Three sections serve positive, negative and zero values.
  for (const auto& [value, pattern, text] : cases) EXPECT_EQ(ToText(value, pattern), text);

  // A float is written with the digits that a float needs; widened to double first, it would show
  // 0.10000000149011612.
  EXPECT_EQ(ToText(0.1f), "0.1");
  // The D width counts digits without the sign, and hexadecimal shows the 32-bit two's complement.
  EXPECT_EQ(Format("{0:D2} {1:X} {2:x4}", -5, -1, 255), "-05 FFFFFFFF 00ff");
  // The lowest value has no positive counterpart in 64 bits, so it cannot simply be negated before
  // writing.
  EXPECT_EQ(ToText(std::numeric_limits<std::int64_t>::min(), "n0"), "-9,223,372,036,854,775,808");
}

TEST(Format, FollowsTheCulture) {
  const DateTime date(2024, 3, 5, 15, 4, 9);
  const Culture italian = Culture::Named("it-IT");
  EXPECT_EQ(Format(italian, "{0:n1} {1} {1:dddd d MMMM}", 1234.5, date),
            "1.234,5 05/03/2024 15:04:09 martedì 5 marzo");
  EXPECT_EQ(Format(Culture::Named("en-US"), "{0:g}", date), "3/5/2024 3:04 PM");
  // The slash in a date pattern stands for the culture's own separator, a dot in German.
  EXPECT_EQ(Format(Culture::Named("de-DE"), "{0:dd/MM}", date), "05.03");
  EXPECT_EQ(ParseDouble("1,5", italian), 1.5);
  EXPECT_THROW(Culture::Named("nowhere"), ArgumentError);
}

TEST(EnumNames, ParsesNamesAndNumbers) {
  EXPECT_EQ(ParseEnum<Visibility>("private"), Visibility::private_);
  EXPECT_EQ(ParseEnum<Visibility>("5"), Visibility::Friends);
  EXPECT_EQ(TryParseEnum<Visibility>("open", LetterCase::Ignore), Visibility::Open);
  EXPECT_THROW(ParseEnum<Visibility>("open"), ArgumentError);
  EXPECT_EQ(EnumValues<Visibility>().Count(), 3);
}

TEST(Numbers, RoundHalvesToEvenAndSaturate) {
  // Halves go to the even neighbour: 2.5 to 2, -3.5 to -4. Number patterns differ, as 2.25 is
  // written 2.3 above.
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(-3.5), -4);
  EXPECT_EQ(Round(0.125, 2), 0.12);
  EXPECT_EQ(CeilToInt(1e30), std::numeric_limits<int>::max());
}

TEST(Numbers, ParseWholeTextsOnly) {
  EXPECT_EQ(ParseInt(" +42 "), 42);
  for (const char* text : {"", " ", "4 2", "1.0", "+-1", "0x10", "12a"}) {
    EXPECT_THROW(ParseInt(text), FormatError) << text;
  }
  // This is one more than the largest int: well formed, but out of range, hence another error
  // type.
  EXPECT_THROW(ParseInt("2147483648"), OverflowError);
  EXPECT_EQ(ParseFloat("-1.5e2"), -150);
  EXPECT_EQ(TryParseBool("TRUE"), true);
}

TEST(Decimal, KeepsPricesExact) {
  const Decimal price = Decimal::Parse("4.99");
  EXPECT_EQ((price * 100).ToInt64(), 499);
  // In binary doubles this sum would be 0.30000000000000004.
  EXPECT_EQ(Decimal::FromDouble(0.1) + Decimal::FromDouble(0.2), Decimal::Parse(".3"));
  // A quotient is rounded to nine decimal places.
  EXPECT_EQ((Decimal(-2) / 3).ToString(), "-0.666666667");
  EXPECT_EQ(Decimal::Parse("2.345").Round(2).ToString("0.000"), "2.340");
  EXPECT_LT(Decimal::MaxValue() - price, Decimal::MaxValue());
  EXPECT_THROW(Decimal::MaxValue() * Decimal::MaxValue(), OverflowError);
  EXPECT_THROW(price / 0, OverflowError);
  for (const char* text : {"", ".", "1.2.3", "1e3", "99999999999999999999"}) {
    EXPECT_FALSE(Decimal::TryParse(text)) << text;
  }
}

TEST(Guid, ReadsWhatItWrites) {
  const Guid guid = Guid::FromRandomBits(0x0123456789abcdef, 0x0123456789abcdef);
  // The fixed version and variant bits overwrite some of the given ones: cdef becomes 4def, and
  // 0123 becomes 8123.
  EXPECT_EQ(guid.ToString(), "01234567-89ab-4def-8123-456789abcdef");
  for (const char* format : {"D", "N", "B"}) EXPECT_EQ(Guid::Parse(guid.ToString(format)), guid);
  EXPECT_FALSE(Guid::TryParse("0-123456789ab4def8123456789abcdef"));
}

}  // namespace
}  // namespace tresk
