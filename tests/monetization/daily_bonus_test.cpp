#include "monetization/daily_bonus/daily_bonus.h"
#include "support/engine/engine_test.h"

namespace tresk::monetization {
namespace {

using DailyBonusRules = EngineTest;

TEST_F(DailyBonusRules, TodaysPrizeIsThereOnceADayUnlessItsDayIsClaimed) {
  const DateTime now = DateTime::Parse("2025-01-15T12:00:00Z");
  struct Case {
    std::string lastOpen;
    List<int> openedDays;
    bool available;
  } cases[] = {
      {"2025-01-14T23:59:00Z", {0}, true},
      {"2025-01-15T00:01:00Z", {0}, false},  // already today, in UTC
      {"2025-01-16", {}, false},             // a later date too
      {"2025-01-14", {0, 1}, false},         // today's index is claimed
      {"garbage", {}, true},                 // unreadable counts as long ago
      {"", {1}, false},
  };
  for (const auto& [lastOpen, openedDays, available] : cases) {
    DailyBonus bonus;
    bonus.currentDay = 1;
    bonus.lastOpen = lastOpen;
    bonus.openedDays = openedDays;
    EXPECT_EQ(bonus.IsAvailable(now), available) << lastOpen;
  }
}

}  // namespace
}  // namespace tresk::monetization
