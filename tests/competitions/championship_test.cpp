#include "competitions/championship/championship_screens.h"
#include "support/engine/engine_test.h"

namespace tresk::competitions {
namespace {

TEST(ChampionshipAnnouncements, ComeOnceWhenShownAndOnceMoreInTheLastTenthBeforeTheStart) {
  const DateTime visible = DateTime::Parse("2025-04-09T00:00:00Z", DateStyle::RoundtripKind);
  const DateTime start = visible.AddDays(10);
  const struct {
    double daysIn;
    int count;
    Optional<bool> due;
  } cases[] = {
      {-1, 0, {}},      // not shown yet
      {0.5, 0, false},  // the first home entry while it shows
      {3, 1, {}},       // announced once already
      {9.5, 1, true},   // the last day: about to begin
      {9.5, 2, {}},     // both announcements made
      {9.2, 0, true},   // a first entry in the last tenth is the only one
      {10, 0, {}},      // it has begun
      {10, 1, {}},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(ClubDivisionChampionshipIncomingPopupAuthority::AnnouncementDue(
                  visible + TimeSpan::FromHours(each.daysIn * 24), visible, start, each.count),
              each.due)
        << each.daysIn << " days in, " << each.count << " shown";
  }
}

}  // namespace
}  // namespace tresk::competitions
