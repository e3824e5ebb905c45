/*
 * Follows the war's bombs on screen for a signed-in player, over both transports. A queued gain
 * flies to the chip that the open screen made its target, and the chip's text counts up from the
 * old value to the new. The top bar's item is filled again after each change to the player's club,
 * and its colour, balloon and visibility are read back.
 */
#include "club_wars/medieval_war/medieval_war_bombs.h"
#include "club_wars/install.h"
#include "club_wars/medieval_war/medieval_war_records.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/text/text.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/install.h"
#include "support/engine/canvas_test.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

void InstallBalance(AppBuilder& app) {
  navigation::AddScreen(app, navigation::kHomePanel,
                        [](Node panel) { kit::PanelFrame(panel, {.bar = false}); });
  navigation::AddScreen(app, "Balance", [](Node panel) {
    const auto frame = kit::PanelFrame(panel, {.bar = false});
    const auto chip = kit::CurrencyChip(frame, "WarBalance", {.icon = kBombIcon});
    // A text that no balance would give, so reading "2/30" later proves that the chip was written
    // again.
    chip->SetText("before");
    MakeBombsTarget(chip.node, chip);
  });
}

class MedievalWarBombs : public SignedInTest {
 public:
  void Start() {
    StartSignedIn({navigation::Install, ui::Install, store::Install, Install, InstallBalance});
  }
  // The wait lets the screen finish coming in before anything on it is read.
  void Open(const std::string& panel) {
    ServiceLocator::Navigator()->Open(panel);
    StepSeconds(1.5);
  }
  static Node Named(std::string_view name) { return Scenes::World().FindDescendant(name); }
  // Takes the first text under the node. Both must exist, as neither is checked here.
  static std::string Shown(std::string_view name) {
    return Named(name).GetInChildren<Text>()->PlainText();
  }
  static BombsExtraItem& Item() { return *Scenes::FindComponent<BombsExtraItem>(); }
};
TRESK_OVER_BOTH_TRANSPORTS(MedievalWarBombs);

TEST_P(MedievalWarBombs, AGainFliesToTheWarBalanceWhichCountsUpAgainstTheMost) {
  Start();
  ASSERT_TRUE(CurrentMedievalWarConfig());
  Open("Balance");
  // The store that sold them has gone by the time they fly.
  Node store = Scenes::World().AddChild("Store");
  // The gain from 2 to 7 is larger than any single step of one bomb, so the start and the end read
  // differently: "2/30", then "7/30".
  ServiceLocator::CurrencyGainedAnimationsController()->Enqueue(
      {.currency = data::CurrencyType::Bombs,
       .oldValue = 2,
       .newValue = 7,
       .source = store,
       .forceAnimation = true});
  store.Destroy();
  // Early enough that the count has not begun; the four seconds after it cover the flight and the
  // counting.
  StepSeconds(0.3);
  EXPECT_EQ(Shown("WarBalance"), "2/30") << "the balance shows what it counts up from";
  StepSeconds(4);
  EXPECT_EQ(Shown("WarBalance"), "7/30");
}

TEST_P(MedievalWarBombs, TheTopBarsBombsAreGreyWithABalloonOutsideTheHighDivisions) {
  Start();
  Open(navigation::kHomePanel);
  auto& item = Item();
  EXPECT_TRUE(item.CurrentlyVisible());
  // The expected number is read from the player, so the test does not depend on the balance the
  // account starts with.
  EXPECT_EQ(Shown("TopBarBombs"), Format("{0}/30", Me()->GetCurrency("warbomb")));
  // Greyscale 1 is grey and 0 is coloured. The balloon's button works only in the grey state,
  // where there is something to explain.
  for (const auto& [division, colored] :
       {std::pair{"division0", false}, {"division3", true}, {"division4", true}}) {
    Me()->myTeam.id = "club1";
    Me()->myTeam.division = division;
    item.Fill(true);
    EXPECT_EQ(item.bombGrayscale->greyscale, colored ? 0 : 1) << division;
    EXPECT_EQ(item.infoBalloonButton->IsInteractable(), !colored) << division;
  }
  EXPECT_NE(item.balloonText->PlainText().find("division"), std::string::npos);
  // The division stays "division4", which was coloured a moment ago, so the grey comes from the
  // missing club alone.
  Me()->myTeam.id.clear();
  item.Fill(true);
  EXPECT_EQ(item.bombGrayscale->greyscale, 1);
  item.ToggleBalloon();
  EXPECT_TRUE(item.balloon.ActiveSelf());
  StepSeconds(0.2);
  Shot("war_bombs_balloon");
  EXPECT_EQ(item.balloonText->PlainText().find("division"), std::string::npos) << "no club";
  // Nobody taps again: the balloon must close by itself once its seconds have passed, with half a
  // second to spare.
  StepSeconds(item.balloonSeconds + 0.5f);
  EXPECT_FALSE(item.balloon.ActiveSelf());
  Open("Balance");
  EXPECT_FALSE(item.CurrentlyVisible());
}

}  // namespace
}  // namespace tresk::club_wars
