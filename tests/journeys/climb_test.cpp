#include "platform/base/text.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

/// Thursday, a minute before the weekend's climb shows.
constexpr char kThursday[] = "clock 2025-03-06T11:59:00.0000000Z";
constexpr char kFriday[] = "clock 2025-03-07T00:01:00.0000000Z";
constexpr char kFridayLater[] = "clock 2025-03-07T09:00:00.0000000Z";
constexpr char kSaturday[] = "clock 2025-03-08T00:01:00.0000000Z";

void StartAtHomeOn(Player& player, const char* clock) {
  player.Start();
  player.Do(clock);
  player.StartAtHome();
}

TEST(Climb, ItsButtonComesOnTimeAndItsInvitationOnceADay) {
  Player anna;
  StartAtHomeOn(anna, kThursday);
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("allYouCanWin"));
  anna.Skip(TimeSpan::FromSeconds(120));
  anna.WaitFor("allYouCanWin");
  EXPECT_TRUE(Contains(anna.Text("allYouCanWin/Countdown/Time"), "Starts in"));
  anna.Shot("/tmp/climb_home_button.png");
  anna.Tap("allYouCanWin");
  anna.WaitFor("AYCWMainPanel");
  anna.WaitFor("AYCWMainPanel/event_not_started");
  anna.Shot("/tmp/climb_not_started.png");
  anna.Kill();

  StartAtHomeOn(anna, kFriday);
  anna.WaitFor("AYCWJoinPopUp");
  anna.Shot("/tmp/climb_join.png");
  anna.Kill();
  StartAtHomeOn(anna, kFridayLater);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("AYCWJoinPopUp"));
  anna.Kill();
  StartAtHomeOn(anna, kSaturday);
  anna.WaitFor("AYCWJoinPopUp");
}

}  // namespace
}  // namespace tresk
