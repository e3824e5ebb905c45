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

// The toast that a link shows while its page opens leaves Accept in sight, at every shape.
TEST(FirstStart, TheLinksToastLeavesAcceptInSight) {
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    Player anna({.size = size});
    anna.Start();
    anna.Tap("Terms/TermsLink");
    anna.Step(0.5);
    const Json screen = anna.Do("screen");
    const auto rectOf = [&](const char* key, const std::string& ending) {
      for (const Json& entry : screen[key].Items()) {
        if (entry["path"].AsString().ends_with(ending)) return entry["rect"];
      }
      ADD_FAILURE() << ending << " is not on the screen at " << size;
      return Json::Array({0, 0, 0, 0});
    };
    const Json accept = rectOf("tappable", "/Accept");
    const Json toast = rectOf("texts", "Plate/Message");
    // Rectangles are x, y, width, height, from the top.
    EXPECT_LE(accept[1].AsDouble() + accept[3].AsDouble(), toast[1].AsDouble()) << size;
  }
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
