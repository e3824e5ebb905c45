#include <gmock/gmock.h>

#include "data/config/records/tutorial_config_data.h"
#include "data/user/tresk_user.h"
#include "foundation/preferences/selectable_prefs.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/install.h"
#include "ftue/steps/ftue_controller.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "navigation/install.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/scenes.h"
#include "platform/net/network.h"
#include "server/core/call.h"
#include "store/install.h"
#include "store/prizes/currency_prize.h"
#include "support/game/chest_panel_steps.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"

namespace tresk::ftue {
namespace {

using net::FaultKind;
using net::Network;

TEST(TutorialConfigData, TheTotalPrizeAddsUpTheThreeTutorials) {
  data::TutorialConfigData config;
  config.prizes = {{100, 0}, {200, 5}, {300, 10}};
  const auto total = config.GetTotalTutorialPrize();
  EXPECT_EQ(total.coins, 600);
  EXPECT_EQ(total.tokens, 15);
  EXPECT_EQ(config.GetTutorialPrizes(2)->tokens, 5);
  EXPECT_FALSE(config.GetTutorialPrizes(0));
  EXPECT_FALSE(config.GetTutorialPrizes(4));
}

class Tutorials : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, store::Install, ftue::Install});
  }
  static TutorialV2Controller& V2() { return *Scenes::FindComponent<TutorialV2Controller>(); }
  static Tutorial2023Controller& Gift() { return *Scenes::FindComponent<Tutorial2023Controller>(); }
  void TakeErrors() {
    while (TakeError("")) {
    }
  }
  static Node Find(std::string_view name) { return Scenes::World().FindDescendant(name); }
  static bool Shows(std::string_view name) {
    const Node node = Find(name);
    return node && node.ActiveInHierarchy();
  }
  /// Opens the tutorial's chest, whose redeem fails, then is paid with its answer lost.
  void ExpectOneWordAtMost(AbstractTutorialController& tutorial) {
    tutorial.currentTutorial = tutorial.totalTutorial();
    tutorial.NavigateToRedeemPanel();
    const auto chest = ChestPanelIn(*this);
    ASSERT_TRUE(chest && chest->canOpen);
    Network::Get().faults.Add({"RedeemReward", FaultKind::Fail, 1});
    TapTheChest(*this);
    StepSeconds(1);
    TakeErrors();
    EXPECT_EQ(Toasts(), 1);
    EXPECT_TRUE(chest->canOpen);
    StepSeconds(6);
    ASSERT_EQ(Toasts(), 0);

    // Paid, with its answer lost: the redeem runs out of time, and finds the chest paid.
    Network::Get().faults.Add({"RedeemReward", FaultKind::LoseAnswer, 1});
    TapTheChest(*this);
    StepSeconds(16);
    TakeErrors();
    ASSERT_TRUE(tutorial.Redeemed());
    EXPECT_EQ(Toasts(), 0) << "found paid";
    EXPECT_TRUE(Shows("AlreadyRedeemed"));
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Tutorials);

TEST_P(Tutorials, NumbersBelowOneReadAsTheFirstAndTheNextWrapsAround) {
  EXPECT_EQ(V2().GetConfig(0)->reward, "tutorial_completed_01");
  EXPECT_EQ(V2().GetConfig(3)->turnsToEnd, 99);
  EXPECT_FALSE(V2().GetConfig(4));
  EXPECT_FALSE(Gift().GetConfig(1)->deck);
  V2().currentTutorial = 3;
  V2().StartNextTutorial();
  EXPECT_EQ(V2().currentTutorial, 1);
  Gift().currentTutorial = 1;
  Gift().StartNextTutorial();
  EXPECT_EQ(Gift().currentTutorial, 1);
}

TEST_P(Tutorials, ThePlayerWhoDidNotAskGetsTheFirstMatchOfThe2023Flow) {
  // The shipped mode is the 2023 one, whose first match replaces the tutorials.
  EXPECT_EQ(ServiceLocator::Tutorial().Get(), &Gift());
}

TEST_P(Tutorials, EachTutorialPaysOnceAndTheLastOnesChestProceeds) {
  const int64_t coins = Me()->Coins();
  V2().currentTutorial = 1;
  Await(V2().RedeemReward());
  EXPECT_EQ(Me()->Coins(), coins + 500);
  // A second redeem pays nothing, and is no failure.
  Await(V2().RedeemReward());
  EXPECT_EQ(Me()->Coins(), coins + 500);
  EXPECT_FALSE(V2().Redeemed());

  V2().currentTutorial = 3;
  const auto prizes = Await(V2().RedeemChest());
  EXPECT_EQ(Me()->Coins(), coins + 2500);
  EXPECT_TRUE(V2().Redeemed());
  ASSERT_EQ(prizes.Count(), 2);
  EXPECT_EQ(prizes[0].As<store::CurrencyPrize>()->Currency().value, 2000);
  EXPECT_EQ(prizes[1].As<store::CurrencyPrize>()->Currency().value, 5);
}

TEST_P(Tutorials, AStalledRedeemGivesUpAfterFifteenSecondsAndTheNextPaysOnce) {
  const int64_t coins = Me()->Coins();
  V2().currentTutorial = 2;
  Network::Get().faults.Add({"RedeemReward", FaultKind::Stall});
  auto redeem = V2().RedeemReward();
  StepSeconds(14);
  EXPECT_EQ(redeem.State(), PromiseState::Pending);
  StepSeconds(2);
  EXPECT_EQ(redeem.State(), PromiseState::Rejected);
  TakeErrors();
  Network::Get().faults.Clear();
  Await(V2().RedeemReward());
  Await(V2().RedeemReward());
  EXPECT_EQ(Me()->Coins(), coins + 1000);
}

TEST_P(Tutorials, TheWelcomeGiftCompletesTheFlowEvenWhenItsStepCannotBeSaved) {
  const int64_t coins = Me()->Coins();
  Network::Get().faults.Add({"Ftue_SetFtueStep", FaultKind::Fail, 1});
  const auto prizes = Await(Gift().RedeemChest());
  TakeErrors();
  EXPECT_FALSE(prizes.IsEmpty());
  EXPECT_GT(Me()->Coins(), coins);
  EXPECT_TRUE(ServiceLocator::FTUEFlowController()->FlowCompleted());
  // Paid before: a second redeem is refused as such.
  EXPECT_ANY_THROW(Await(Gift().RedeemReward()));
  TakeErrors();
}

// A tutorial's chest whose redeem fails is told once, by the chest, which can be tapped again; one
// that the failure finds paid is told by none, and stands opened.
TEST_P(Tutorials, TheTutorialsChestsFailureIsToldOnceAndNotAtAllWhereItIsFoundPaid) {
  ExpectOneWordAtMost(V2());
}

TEST_P(Tutorials, TheWelcomeGiftsFailureIsToldOnceAndNotAtAllWhereItIsFoundPaid) {
  ExpectOneWordAtMost(Gift());
}

// The welcome gift paid before its chest is shown, as the first run goes on, stands opened and
// leads on by its Collect, where the way back is hidden.
TEST_P(Tutorials, AChestPaidBeforeItIsShownInTheFirstRunLeadsOn) {
  Await(Gift().RedeemReward());
  ASSERT_FALSE(ServiceLocator::FTUEFlowController()->FlowCompleted());
  Gift().NavigateToRedeemPanel();
  ASSERT_TRUE(ChestPanelIn(*this));
  EXPECT_TRUE(Shows("AlreadyRedeemed"));
  EXPECT_TRUE(Shows("Collect"));
  EXPECT_FALSE(Shows("Close"));
}

// The welcome gift paid on the server while the game did not know it, as its chest offered again at
// a later start: the tap is refused as paid, and the chest stands opened with no word of a failure
// and no error logged, where the refusal logged one twice.
TEST_P(Tutorials, AWelcomeGiftRefusedAsPaidStandsOpenedAndLogsNoError) {
  Gift().currentTutorial = Gift().totalTutorial();
  Gift().NavigateToRedeemPanel();
  ASSERT_TRUE(ChestPanelIn(*this));
  ASSERT_FALSE(Shows("AlreadyRedeemed"));
  server.Run(Me()->UserId, [](server::Call& call) {
    server::Player(call).AddReward(Tutorial2023Controller::TutorialRewardId);
  });
  TapTheChest(*this);
  StepSeconds(2);
  EXPECT_EQ(Toasts(), 0);
  EXPECT_TRUE(Shows("AlreadyRedeemed"));
  int errors = 0;
  while (TakeError("")) ++errors;
  EXPECT_EQ(errors, 0) << "errors logged for a refusal of what is paid";
}

TEST_P(Tutorials, TheSkipPaysItsPrizeOnce) {
  const int64_t coins = Me()->Coins();
  Await(V2().SkipTutorial());
  Await(V2().SkipTutorial());
  EXPECT_EQ(Me()->Coins(), coins + 500);
}

/// Players who joined before 1.0.0 are given the three tutorials, later ones the 2023 flow.
class TutorialGenerations : public Tutorials {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    server.Stop();
    server.WriteConfig("ftue.json", R"({"type": "ftueConfig", "tags": ["startup"], "content": {
        "enabled": true, "joinVersion": "1.0.0", "ftueMode": "ftue_2023",
        "ftueModeJoinVersions": [
          {"minJoinVersion": "0.0.0", "maxJoinVersion": "0.9.9", "ftueMode": "ftue_2020"},
          {"minJoinVersion": "1.0.0", "maxJoinVersion": "", "ftueMode": "ftue_2023"}]}})");
    server.Start();
    StartSignedIn({navigation::Install, ui::Install, store::Install, ftue::Install});
  }
  /// The start again in place that an account's switch or deletion makes, with the player signed
  /// in then having joined in `version`.
  void StartAgainInPlaceWithAPlayerWhoJoinedIn(const std::string& version) {
    Arrange([&](server::Player& player) { player.SetData("joinVersion", version); });
    Application::HardReset();
    Step();
    SignInGame();
    OpenApp();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(TutorialGenerations);

// The generation of the tutorials is chosen once a run for its player: the run that a start again
// in place begins chooses it again, for the player of that run.
TEST_P(TutorialGenerations, AStartAgainInPlaceChoosesTheGenerationForItsOwnPlayer) {
  StartAgainInPlaceWithAPlayerWhoJoinedIn("0.5.0");
  EXPECT_EQ(ServiceLocator::Tutorial().Get(), &V2()) << "an older player";
  StartAgainInPlaceWithAPlayerWhoJoinedIn("1.0.0");
  EXPECT_EQ(ServiceLocator::Tutorial().Get(), &Gift()) << "a newer player";
}

}  // namespace
}  // namespace tresk::ftue
