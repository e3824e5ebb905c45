/*
 * Checks how long RateHelper holds back the rating popup, by recording a showing, moving the clock
 * and asking CheckDays again. The wait comes from the configured steps and from state that
 * outlives a single call, so the order of calls within a test matters.
 */
#include "home/rating/rate_helper.h"

#include "foundation/preferences/better_prefs.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"

namespace tresk::home {
namespace {

class RateWait : public EngineTest {
 public:
  void Configure(std::string_view json) {
    data.SetConfig<data::SerializationRatePopupConfig>(json);
  }
  static void Pass(int days, int minutes) {
    Clock::Jump(TimeSpan::FromDays(days) + TimeSpan::FromMinutes(minutes));
  }

  OfflineData data;
};

// The first check passes because nothing has been shown yet. Showing one then uses index 1 of both
// lists, 2 days and 30 minutes: 29 minutes past the days is too early, 31 is enough. The third
// showing runs off the end and stays at 4 days.
TEST_F(RateWait, GrowsWithEachShowingUpToTheLastStep) {
  Configure(R"({"daysCount": [1, 2, 4], "minutesCount": [0, 30]})");
  EXPECT_TRUE(RateHelper::CheckDays());
  for (const int days : {2, 4, 4}) {
    RateHelper::RecordShowing();
    Pass(days, 29);
    EXPECT_FALSE(RateHelper::CheckDays()) << days;
    Pass(0, 2);
    EXPECT_TRUE(RateHelper::CheckDays()) << days;
  }
}

TEST_F(RateWait, WithoutStepsItIsTenDays) {
  Configure(R"({"daysCount": [], "minutesCount": []})");
  RateHelper::RecordShowing();
  RateHelper::WaitLongest();
  Pass(9, 0);
  EXPECT_FALSE(RateHelper::CheckDays());
  Pass(1, 1);
  EXPECT_TRUE(RateHelper::CheckDays());
}

TEST_F(RateWait, AVisitToTheStoreEndsOnlyTheOlderFlow) {
  Configure(R"({"version": 0})");
  RateHelper::SetDaysIndex(RateHelper::kNeverAgain);
  EXPECT_FALSE(RateHelper::CheckDays());
  Configure(R"({"version": 1})");
  EXPECT_TRUE(RateHelper::CheckDays());
}

// The text cannot be parsed as a date, so the first check refuses. The later one passes, so a bad
// value cannot block the popup for good.
TEST_F(RateWait, AnUnreadableDateStartsOneWait) {
  Configure("{}");
  BetterPrefs::SetString("LastRatePopup", "soon");
  EXPECT_FALSE(RateHelper::CheckDays());
  Pass(4, 0);
  EXPECT_TRUE(RateHelper::CheckDays());
}

}  // namespace
}  // namespace tresk::home
