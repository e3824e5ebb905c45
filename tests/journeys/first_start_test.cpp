#include "support/journey/player.h"

namespace tresk {
namespace {

TEST(FirstStart, AsksItsQuestionsOnceAndKeepsThePlayer) {
  Player anna;
  anna.Start();
  anna.Tap("Terms/TermsLink");
  // The address does not answer here, so the page that ships with the game opens.
  anna.Step(4);
  EXPECT_THAT(anna.Do("sdk-calls links").ToString(), testing::HasSubstr("legal/terms.en.html"));
  anna.Tap("Terms/Accept");
  anna.Tap("SystemDialog/Decline");
  anna.Tap("DisclaimerPopup/Accept");
  anna.WaitUntilGone("DisclaimerPopup");
  // Then, once home is clear, the device's own prompt for notifications.
  anna.Tap("SystemDialog/Accept");
  const std::string name = anna.Text("PlayerBar/PlayerName");
  EXPECT_THAT(name, testing::StartsWith("Player"));
  EXPECT_EQ(anna.Text("PlayerBar/Level"), "1");
  EXPECT_EQ(anna.Text("PlayerBar/Coins"), "1,000");

  anna.Kill();
  anna.Start();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_TRUE(anna.CanTap("Play"));
  EXPECT_EQ(anna.Text("PlayerBar/PlayerName"), name);
}

TEST(FirstStart, SilentLegalServicesDoNotHoldIt) {
  Player anna;
  anna.Expect("timed out");
  anna.Start();
  anna.Do("stall /legal/v1/consent-status");
  anna.Do("sdk consent silent");
  anna.WaitFor("New Home");
}

TEST(PushNotifications, OpenTheirPanelFromHomeOnly) {
  Player anna;
  anna.StartAtHome();
  anna.Step(1);
  anna.Do(R"(push {"link": "panelID=ChooseTablePanel"})");
  anna.WaitFor("ChooseTablePanel");
  anna.Do(R"(push {"link": "panelID=New Home"})");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("New Home"));
}

}  // namespace
}  // namespace tresk
