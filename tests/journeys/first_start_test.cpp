#include "platform/base/format.h"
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

// The toast that a link shows leaves Accept in sight, at every shape: the one that says the page
// is on its way, and on a device with nothing to open links the one, alone, that says so.
TEST(FirstStart, TheLinksToastLeavesAcceptInSight) {
  for (const auto& [size, opens] : {std::pair{"450x800", true},
                                    {"450x800", false},
                                    {"768x1024", false},
                                    {"1080x2400", false}}) {
    Player anna({.size = size});
    anna.Start();
    if (!opens) anna.Do("sdk links fail");
    anna.Tap("Terms/TermsLink");
    const std::string words =
        opens ? "Opening the page in your browser\u2026" : "The page could not be opened.";
    bool found = false;
    for (int step = 0; step < 16 && !found; ++step) {
      anna.Step(0.25);
      const Json screen = anna.Do("screen");
      Json accept = Json::Array({0, 0, 0, 0});
      for (const Json& entry : screen["tappable"].Items()) {
        if (entry["path"].AsString().ends_with("/Accept")) accept = entry["rect"];
      }
      for (const Json& entry : screen["texts"].Items()) {
        if (!entry["path"].AsString().ends_with("Plate/Message")) continue;
        EXPECT_EQ(entry["text"].AsString(), words) << size << ": one toast, of the outcome";
        found = true;
        // Rectangles are x, y, width, height, from the top.
        EXPECT_LE(accept[1].AsDouble() + accept[3].AsDouble(), entry["rect"][1].AsDouble())
            << size << ": " << words;
      }
    }
    EXPECT_TRUE(found) << "no toast at " << size;
    anna.Shot(Format("/tmp/terms_toast_{0}_{1}.png", size, opens ? "opening" : "none"));
    anna.Step(4);
    EXPECT_EQ(anna.Do("screen").ToString().find("Plate/Message"), std::string::npos)
        << size << ": no other toast follows";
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

// A notification tapped in the background leads to its screen when the game is back, also after a
// pause so long that the game starts again in place; and the next such start, with no tap, comes
// home, the tap of the short pause before it taken already.
TEST(PushNotifications, TappedInAPauseOpenTheirPanelAlsoAfterARestartInPlace) {
  Player anna;
  anna.StartAtHome();
  anna.Step(1);
  for (const int days : {1, 0}) {
    SCOPED_TRACE(Format("a pause of {0} days", days));
    anna.Do("pause");
    if (days) anna.Skip(TimeSpan::FromDays(days));
    anna.Do(R"(push {"link": "panelID=ChooseTablePanel"})");
    anna.Do("resume");
    anna.WaitFor("ChooseTablePanel");
    anna.Back();
    anna.WaitFor("New Home");
    anna.Step(2);
  }
  anna.Do("pause");
  anna.Skip(TimeSpan::FromDays(1));
  anna.Do("resume");
  anna.WaitFor("New Home");
  anna.Step(10);
  EXPECT_FALSE(anna.Sees("ChooseTablePanel")) << "the tap was taken once";
}

}  // namespace
}  // namespace tresk
