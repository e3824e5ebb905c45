/*
 * Pins exact results of the duration, number and name helpers at their edges: ties, faults,
 * accented letters and empty input. The helpers are called directly, with no scene built.
 */
#include "platform/engine/services/device.h"
#include "support/engine/engine_test.h"
#include "ui/format/duration.h"
#include "ui/format/ranges.h"
#include "ui/format/string_extensions.h"
#include "ui/format/value_extensions.h"

namespace tresk::ui {
namespace {

using Formats = EngineTest;

TEST_F(Formats, DurationsKeepWhatCameBeforeAFault) {
  EXPECT_EQ(Duration::Parse("1w2d"), TimeSpan::FromDays(9));
  // Unknown letters are passed over and 5X adds nothing: 2 hours and 90 seconds make 2:01:30.
  EXPECT_EQ(Duration::Parse("x2hy90s5X"), TimeSpan(2, 1, 30));
  for (const char* faulty : {"1m5H", "1m99999999999s", "1m2000000000w"}) {
    EXPECT_EQ(Duration::Parse(faulty), TimeSpan::FromMinutes(1)) << faulty;
    EXPECT_TRUE(TakeError(""));
  }
  EXPECT_EQ(Duration::Localize("1d5h"), "1 day 5 hours");
}

TEST_F(Formats, Numbers) {
  EXPECT_EQ(CoreMotraFormatter::FormatNumber(1234567), "1,234,567");
  // Comes after the comma check, since Italian groups digits with dots.
  Device::SetSystemLanguage("it");
  EXPECT_EQ((LongRange{1000, 1234567}.Format("{0}-{1}")), "1.000-1.234.567");
  EXPECT_EQ(Formatter::ToPrettyString(-1234), "-1 234");
  // Cut, not rounded: 1999 gives 1K. Negative numbers stay whole.
  const std::pair<std::int64_t, const char*> compact[] = {
      {-5000, "-5000"}, {999, "999"}, {1999, "1K"}, {2'500'000, "2M"}, {1'000'000'000, "1B"}};
  for (const auto& [number, text] : compact)
    EXPECT_EQ(CoreMotraFormatter::FormatNumberK(number), text);

  // Ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  EXPECT_EQ((LongRange{5, 7} * 0.5f), (LongRange{2, 4}));
  EXPECT_EQ((LongRange{0, 1LL << 33} * 1.5f).max, 3LL << 32);
  EXPECT_EQ(MathExtensions::RoundToClosest(25, 10), 20);
  EXPECT_EQ(MathExtensions::RoundToClosest(25, 10, MidpointRounding::AwayFromZero), 30);
  EXPECT_EQ(UIEffectPacker::ToFloat(1, 1, 1, 1), 16777215);
  // 0.5 of 63 is 31.5, cut to 31.
  EXPECT_EQ(UIEffectPacker::ToFloat(0.5f, 0, 0, 0), 31);
  // Values are held within 0 to 1 first, so 2 counts as 1 and -1 as 0.
  EXPECT_EQ(UIEffectPacker::ToFloat(2, -1), 4095);
}

TEST_F(Formats, NamesAndPieces) {
  // The initial is a whole letter, even one of two bytes like È, and an empty surname still gets
  // its dot.
  const std::pair<const char*, const char*> names[] = {{"", ""},
                                                       {"Player 123", "Player 123"},
                                                       {"Mario Èrcole", "Mario È."},
                                                       {"Mario ", "Mario ."},
                                                       {"Anna Maria Bianchi Neri", "Anna Maria B."},
                                                       {"Bartholomewsmith", "Bartholomewsm."}};
  for (const auto& [name, shown] : names) EXPECT_EQ(StringExtensions::CensorUserName(name), shown);
  EXPECT_EQ(Join("|", StringExtensions::SplitByLength("abcdefg", 3)), "abc|def|g");
  // An exact multiple leaves no empty piece at the end, yet empty text still gives one piece.
  EXPECT_EQ(Join("|", StringExtensions::SplitByLength("abcdef", 3)), "abc|def");
  EXPECT_EQ(StringExtensions::SplitByLength("", 3).Count(), 1);
  EXPECT_EQ(StringExtensions::FirstCharToUpper("èCCO", true), "Ècco");
}

}  // namespace
}  // namespace tresk::ui
