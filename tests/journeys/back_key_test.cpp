#include "support/journey/player.h"

namespace tresk {
namespace {

// At home the back key asks before the game closes, also on coming back from another screen:
// staying keeps the game at home, and only the popup's own button closes it.
TEST(BackKey, AtHomeItAsksBeforeTheGameCloses) {
  Player anna;
  anna.StartAtHome();
  anna.Tap("Settings");
  anna.WaitFor("SettingsPanel");
  anna.Back();
  anna.WaitUntilGone("SettingsPanel");
  anna.Back();
  anna.WaitFor("LeaveGamePopup");
  anna.Tap("LeaveGamePopup/Stay");
  anna.WaitUntilGone("LeaveGamePopup");
  anna.Back();
  anna.WaitFor("LeaveGamePopup");
  EXPECT_TRUE(anna.Try("tap LeaveGamePopup/Quit").Contains("quit"));
}

}  // namespace
}  // namespace tresk
