#pragma once

#include <string>

#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "foundation/install.h"
#include "navigation/screens.h"
#include "platform/engine/scene/scenes.h"
#include "support/game/navigation_test.h"
#include "support/game/offline_data.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {

/// A war's paid-track popup over a bare home, for a player of the offline data.
class PaidTrackPopupTest : public NavigationTest {
 protected:
  void StartWith(const std::string& popupId, void (*build)(Node)) {
    data.user->UserId = "anna";
    // The drawer snaps to its rung on the shared timer.
    foundation::Install(app);
    navigation::AddScreen(app, navigation::kHomePanel, [](Node panel) { kit::PanelFrame(panel); });
    navigation::AddPopup(app, popupId, build);
    Start();
    Open(navigation::kHomePanel);
  }

  OfflineData data;
};

/// A war's ladder status: the paid track bought, and two wins past its first rung.
inline constexpr char kBoughtTrackPastTheFirstRung[] = R"({"intermediatePrizes": {
    "intermediatePrizes": [{"minVictories": 1}], "intermediatePrizesIAPPurchased": true,
    "intermediatePrizesMatchWon": 2}})";

/// A war's ladder (`Ladder`) filled from `context`, whose status is `kBoughtTrackPastTheFirstRung`,
/// opens its paid-track popup (`Popup`, shown as `popupId`); a track bought there, as the popup's
/// event `bought` tells, unlocks the ladder's reached paid prize: its button goes while it shakes
/// and comes back after.
template <class Ladder, class Popup, class Context, class Bought>
void ExpectATrackBoughtInThePopupToUnlockTheLadder(NavigationTest& test, Ref<Context> context,
                                                   const std::string& popupId,
                                                   Bought Popup::* bought) {
  Node panel = Scenes::World().AddChild("WarPanel");
  auto& prizes = panel.Add<Ladder>();
  {
    const BuildScope scope;
    prizes.drawer = BuildIntermediatePrizeDrawer(panel, {});
  }
  prizes.Fill(context);
  test.Step();
  const Node button = prizes.drawer->prizeFillers[0].filler->prizeIAP.redeemButtonContainer;
  ASSERT_TRUE(button.ActiveSelf()) << "reached on the bought track";

  prizes.OpenPaidTrack();
  ASSERT_TRUE(test.StepUntil([&] { return test.Visible().ends_with(popupId); }));
  test.StepSeconds(1);
  ((*Scenes::FindComponent<Popup>()).*bought).Raise();
  test.StepSeconds(0.2);
  EXPECT_FALSE(button.ActiveSelf()) << "the paid prize unlocks before its button shows";
  test.StepSeconds(2);
  EXPECT_TRUE(button.ActiveSelf());
}

}  // namespace tresk::club_wars
