/*
 * Pins down calendar arithmetic, zone conversion and the text forms of dates and time spans by
 * comparing them with fixed values. The fixture puts the whole process into one Central European
 * zone rule while a test runs and restores the previous one after it, so expected offsets do not
 * depend on the machine. The time span checks need no zone and do without the fixture.
 */
#include "platform/base/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace tresk {
namespace {

class Dates : public testing::Test {
 protected:
  // POSIX counts offsets westward, so CET-1 is one hour ahead of UTC. Summer time starts on the
  // last Sunday of March at 02:00 and ends on the last Sunday of October at 03:00.
  Dates() { UseZone("CET-1CEST,M3.5.0,M10.5.0/3"); }
  ~Dates() override { UseZone(zoneBefore_.c_str()); }

 private:
  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    // The C library takes up a changed TZ for local time conversions here.
    tzset();
  }

  // The initializer runs before the constructor body, so it reads TZ before the body replaces it.
  // It holds a copy because setenv may invalidate the pointer that getenv returned.
  std::string zoneBefore_ = getenv("TZ") ? getenv("TZ") : ":/etc/localtime";
};

TEST_F(Dates, KnowTheCalendar) {
  const DateTime date(2024, 1, 31, 10, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(date.Ticks(), 638422920000000000);
  EXPECT_EQ(date.DayOfWeek(), DayOfWeek::Wednesday);
  // 31 January plus one month would be 31 February, so the day is cut to the last one of that
  // month, the 29th in a leap year.
  EXPECT_EQ(date.AddMonths(1).ToString("O"), "2024-02-29T10:00:00.0000000Z");
  // A tick is 100 nanoseconds, so one millisecond is 10,000 ticks.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(date.ToUnixMilliseconds() + 1), date.AddTicks(10'000));
  EXPECT_EQ(date.ToString("R"), "Wed, 31 Jan 2024 10:00:00 GMT");
  EXPECT_EQ(date.ToString("u"), "2024-01-31 10:00:00Z");
  EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeError);
}

TEST_F(Dates, KeepTheirSentinels) {
  for (const DateTime end : {DateTime::MinValue(), DateTime::MaxValue()}) {
    // Shifting either end by the zone offset could leave the range or stop it comparing equal to
    // the sentinel, so conversion must leave both as they are, even after a trip through text.
    EXPECT_EQ(end.ToUniversalTime(), end);
    EXPECT_EQ(end.ToLocalTime(), end);
    EXPECT_EQ(DateTime::Parse(end.ToLocalTime().ToString("O")), end);
    EXPECT_EQ(DateTime::Parse(end.ToUniversalTime().ToString("O")), end);
  }
  // Arithmetic past either end stops at that end instead of throwing or wrapping.
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime(2024, 1, 1) + TimeSpan::MaxValue(), DateTime::MaxValue());
}

TEST_F(Dates, ComeBackFromLocalTimeAroundBothClockChanges) {
  for (const DateTime day : {DateTime(2024, 3, 30), DateTime(2024, 10, 26)}) {
    // 120 half hours cover 60 hours from Saturday midnight UTC, with the Sunday change at 01:00
    // UTC inside. In October 00:30 and 01:30 UTC both read 02:30 local, so the clock reading alone
    // could not lead back to the right instant.
    for (int halfHours = 0; halfHours < 120; ++halfHours) {
      const DateTime utc = day.WithKind(DateTimeKind::Utc).AddMinutes(30 * halfHours);
      EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc) << utc.ToString();
    }
  }
}

TEST_F(Dates, ParseLeniently) {
  const struct {
    const char* text;
    DateStyle style;
    const char* read;
  } cases[] = {
      {"2024-07-05T10:00:00Z", DateStyle::None, "2024-07-05T12:00:00.0000000+02:00"},
      {"2024-07-05T10:00:00.123456789Z", DateStyle::RoundtripKind, "2024-07-05T10:00:00.1234567Z"},
      {"2024-07-05 10:00-0130", DateStyle::AdjustToUniversal, "2024-07-05T11:30:00.0000000Z"},
      {" 2024-07-05 ", DateStyle::AdjustToUniversal, "2024-07-05T00:00:00.0000000"},
      {"2024/7/5", DateStyle::AssumeUniversal, "2024-07-05T00:00:00.0000000Z"},
      {"Tue, 05 Mar 2024 10:00:00 GMT", DateStyle::AdjustToUniversal,
       "2024-03-05T10:00:00.0000000Z"},
      {"March 5, 2024 12:04 am", DateStyle::None, "2024-03-05T00:04:00.0000000"},
      {"03/05/24 3:04:05 PM", DateStyle::None, "2024-03-05T15:04:05.0000000"}};
  // With no style, a text with an offset becomes local time: 10:00Z reads 12:00+02:00 in July.
  // Digits past the seventh of a fraction are cut off, and a text without an offset gets one just
  // when the style assumes it.
  for (const auto& [text, style, read] : cases) {
    EXPECT_EQ(DateTime::Parse(text, style).ToString("O"), read);
  }
  // The default culture reads 03/05 as 5 March, the Italian one as 3 May.
  EXPECT_EQ(DateTime::Parse("03/05/2024", DateStyle::None, Culture::Named("it")).Month(), 5);
  for (const char* text : {"", "soon", "12", "2024-13-01", "2023-02-29", "2024-01-01T25:00",
                           "0000-01-01", "2024-01-01T10:", "99999999999-1-1", "1-2-3-4-5"}) {
    EXPECT_THROW(DateTime::Parse(text), FormatError) << text;
  }
}

TEST_F(Dates, ParseExactFormats) {
  const DateTime date = DateTime(2024, 3, 5, 15, 4, 9).AddMilliseconds(120);
  // The last format drops trailing zeros, so 120 milliseconds are written as .12, and its 12-hour
  // clock needs the tt mark to bring 3 back as 15.
  for (const char* format : {"O", "yyyyMMddHHmmssfff", "d MMMM yy h:m:s.FFF tt"}) {
    EXPECT_EQ(DateTime::ParseExact(date.ToString(format), format), date) << format;
  }
  // The Z makes the text UTC, and the result is local: 15:04 becomes 16:04 in winter time.
  EXPECT_EQ(DateTime::ParseExact("2024-03-05T15:04Z", "yyyy-MM-dd'T'HH:mmZ").Hour(), 16);
  // The O format demands its fraction digits, which this text lacks.
  EXPECT_FALSE(DateTime::TryParseExact("2024-03-05T15:04:09Z", "O"));
  // Exact parsing refuses the trailing blank that Parse accepts.
  EXPECT_FALSE(DateTime::TryParseExact("2024-03-05 ", "yyyy-MM-dd"));
  EXPECT_THROW(date.ToString("'open"), FormatError);
}

TEST(TimeSpan, ReadsWhatItWrites) {
  for (const char* text : {"00:00:00", "-01:02:03", "3.04:05:06.0070000"}) {
    EXPECT_EQ(TimeSpan::Parse(text).ToString(), text);
  }
  EXPECT_EQ(TimeSpan::Parse("2"), TimeSpan::FromHours(48));
  // 3725 seconds are 1:02:05, and a custom format writes no sign of its own.
  EXPECT_EQ(TimeSpan::FromSeconds(-3725).ToString("hh\\:mm"), "01:02");
  // Hours in a clock text end at 23, while a bare number counts days.
  EXPECT_FALSE(TimeSpan::TryParse("24:00"));
  EXPECT_EQ(TimeSpan::FromDays(1e300) + TimeSpan::FromDays(1), TimeSpan::MaxValue());
}

}  // namespace
}  // namespace tresk
