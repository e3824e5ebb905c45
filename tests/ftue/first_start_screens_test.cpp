/*
 * Drives the deck selections, the tutorial question and the reward popup as a player would, by
 * tapping named nodes and looking at which buttons show. The fixture registers each of the first
 * three as a panel of its own, and a test opens one, calls Enter on its controller and listens to
 * the controller's events. Deck choices are checked in the shared PlaySettings and downloads
 * through the DecksManager service. Downloads and closing popups take several frames, so the tests
 * wait for them with StepUntil.
 */
#include <gmock/gmock.h>

#include "app/bundles/asset_bundle_manager.h"
#include "app/bundles/decks_manager.h"
#include "data/tables/play_settings.h"
#include "ftue/decks/deck_selection.h"
#include "ftue/install.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "ftue/tutorials/tutorial_question_controller.h"
#include "ftue/tutorials/tutorial_v2_reward_popup.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/screen.h"
#include "store/install.h"
#include "store/prizes/chest/prize_chest.h"
#include "support/engine/touch_test.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::ftue {
namespace {

// Runs as an installer in StartSignedIn's list, so the services and panels exist before any test
// opens one. The panel names given here are the strings that Open takes.
void InstallScreens(AppBuilder& app) {
  app.AddService<app::AssetBundleManager, data::IAssetBundleManager>(
      ServiceLocator::Provide<data::IAssetBundleManager>);
  app.AddService<app::DecksManager>(ServiceLocator::Provide<app::DecksManager>);
  // The start screen shows these by itself; here each stands alone.
  navigation::AddScreen(app, "Decks2020", [](Node panel) {
    BuildDeckSelection2020(kit::PanelFrame(panel, {.bar = false}).screen.AddChild("Selection"));
  });
  navigation::AddScreen(app, "Decks2023", [](Node panel) {
    BuildDeckSelection2023(kit::PanelFrame(panel, {.bar = false}).screen.AddChild("Selection"));
  });
  navigation::AddScreen(app, "Question", [](Node panel) {
    BuildTutorialQuestion(kit::PanelFrame(panel, {.bar = false}).screen.AddChild("Question"), true);
  });
}

class FirstStartScreens : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn(
        {navigation::Install, ui::Install, store::Install, InstallScreens, ftue::Install});
    // A portrait size set once for all these tests, so that taps, shots and the comparison of
    // rectangles start from the same layout.
    Screen::Resize({450, 800});
  }

  // T and the panel name are not tied to each other: the panel is opened by name, then T is looked
  // for in the whole scene. Clearing the history keeps earlier panels from staying behind the new
  // one, and the two steps give the panel time to build before the search.
  template <class T>
  Handle<T> Open(const std::string& panel) {
    Await(
        ServiceLocator::Navigator()->Open(panel, navigation::NavigationArgs{.clearHistory = true}));
    Step(2);
    return Scenes::FindComponent<T>();
  }

  static Node Find(std::string_view name) { return Scenes::World().FindDescendant(name); }
  // A node that does not exist and one that is switched off, itself or through a parent, both read
  // as false. A test that expects false therefore says more when the same name is also seen to
  // show at another moment.
  static bool Shows(std::string_view name) {
    const Node node = Find(name);
    return node && node.ActiveInHierarchy();
  }
  void Tap(std::string_view name) {
    TapOn(*this, Find(name));
    Step(1);
  }
  // Reads the stored setting rather than the screen, so a test can tell a deck that is merely
  // displayed from one that was saved.
  static std::string Chosen() { return Singleton<data::PlaySettings>().Deck; }
};
TRESK_OVER_BOTH_TRANSPORTS(FirstStartScreens);

TEST_P(FirstStartScreens, TheTileRowDownloadsATappedDeckAndProceedsOnlyWithADeckOnTheDevice) {
  auto screen = Open<DeckSelectionControllerFtue2023>("Decks2023");
  ASSERT_TRUE(screen->IsReady);
  // No start screen drives the panel here, so the test makes the call to Enter itself.
  screen->Enter();
  StepSeconds(1);
  Shot("deck_selection_2023");
  EXPECT_TRUE(Shows("Proceed"));
  std::string done;
  screen->OnDeckSelectionDone.Subscribe(this, [&](const std::string& deck) { done = deck; });

  // The node to tap is looked up inside its tile, since the name Deck alone does not say which
  // deck is meant.
  TapOn(*this, Find("Deck_Night").FindDescendant("Deck"));
  Step(1);
  // The tile row stores the tapped deck at once, even though it still has to be downloaded. The
  // carousel in the next test differs: it stores a deck only once it is on the device.
  EXPECT_EQ(Chosen(), "Deck_Night");
  EXPECT_TRUE(Shows("Download"));
  EXPECT_FALSE(Shows("Proceed"));

  // Opened anew before the download, as after a restart: the deck is still to download.
  screen = Open<DeckSelectionControllerFtue2023>("Decks2020");
  screen = Open<DeckSelectionControllerFtue2023>("Decks2023");
  // The earlier subscription was made on the controller of the first opening, so the reopened
  // screen needs one of its own for done to be filled.
  screen->OnDeckSelectionDone.Subscribe(this, [&](const std::string& deck) { done = deck; });
  EXPECT_TRUE(Shows("Download"));
  EXPECT_FALSE(Shows("Proceed"));

  Tap("Download");
  // The download runs over several frames, and Proceed coming back is the sign that it has ended.
  ASSERT_TRUE(StepUntil([] { return Shows("Proceed"); }));
  EXPECT_TRUE(ServiceLocator::DecksManager()->IsAvailable("Deck_Night"));
  Tap("Proceed");
  EXPECT_EQ(done, "Deck_Night");
}

TEST_P(FirstStartScreens, TheCarouselStoresACentredDeckOnTheDeviceAndDownloadsAnotherToProceed) {
  const auto screen = Open<DeckSelectionControllerFtue2020>("Decks2020");
  // Unlike the tile row, which is expected to be ready right after Open, the carousel may need
  // further frames before Enter can be called.
  ASSERT_TRUE(StepUntil([&] { return screen->IsReady; }));
  screen->Enter();
  StepSeconds(1);
  Shot("deck_selection_2020");
  EXPECT_FALSE(Shows("ToDownload"));
  std::string done;
  screen->OnDeckSelectionDone.Subscribe(this, [&](const std::string& deck) { done = deck; });

  screen->snappedScroll->NextScreen(true);
  ASSERT_TRUE(StepUntil([] { return Shows("ToDownload"); }));
  EXPECT_EQ(Chosen(), "Napoletane") << "a deck still to download is not stored";
  // With a deck still to download, this one call covers both the download and the proceeding: done
  // stays empty until the deck has arrived, and only then is Deck_Night stored in place of
  // Napoletane.
  screen->ProceedClick();
  ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
  EXPECT_EQ(done, "Deck_Night");
  EXPECT_EQ(Chosen(), "Deck_Night");
}

TEST_P(FirstStartScreens, TheQuestionTellsOneAnswerAndTheRewardPopupShowsItsTutorialsPrize) {
  const auto question = Open<TutorialQuestionController>("Question");
  question->Enter();
  StepSeconds(1);
  Shot("tutorial_question");
  // Counted rather than flagged, so that one tap answering twice would fail the test.
  int accepted = 0;
  question->OnTutorialAcceptance.Subscribe(this, [&] { ++accepted; });
  Tap("Accept");
  EXPECT_EQ(accepted, 1);

  const auto v2 = Scenes::FindComponent<TutorialV2Controller>();
  // The popup's content follows the provided controller's currentTutorial, so both are set before
  // Open. Tutorial 2 gives coins with a Redeem button, tutorial 3 a chest with OpenChest.
  ServiceLocator::Provide<AbstractTutorialController>(v2);
  v2->currentTutorial = 2;
  Await(ServiceLocator::Navigator()->Open(kTutorialV2RewardPopup));
  StepSeconds(1);
  Shot("tutorial_reward_2");
  const Node popup = Find(kTutorialV2RewardPopup);
  EXPECT_EQ(popup.FindDescendant("Coins").FindDescendant("Amount").Get<Text>()->GetText(), "1,000")
      << "an amount is written with the culture's group separator";
  EXPECT_TRUE(Shows("Redeem"));
  EXPECT_FALSE(Shows("OpenChest"));
  Tap("Redeem");
  // The first popup has to be gone before the next Open, otherwise the lookups by name below could
  // find the coins popup instead of the chest's.
  ASSERT_TRUE(
      StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kTutorialV2RewardPopup); }));

  v2->currentTutorial = 3;
  Await(ServiceLocator::Navigator()->Open(kTutorialV2RewardPopup));
  StepSeconds(1);
  Shot("tutorial_reward_3");
  EXPECT_TRUE(Shows("OpenChest"));
  EXPECT_FALSE(Shows("Redeem"));
  const auto chest = Find(kTutorialV2RewardPopup).GetInChildren<store::PrizeChest>();
  ASSERT_TRUE(chest && chest->glow.ActiveInHierarchy());
  // World y grows upwards, so YMax is the top edge of the glow and y the bottom edge of the
  // message. Equal values pass: the two may touch but not overlap.
  EXPECT_LE(chest->glow.WorldRect().YMax(),
            Find(kTutorialV2RewardPopup).FindDescendant("Message").WorldRect().y)
      << "the chest's rays glow over the message above it";
}

}  // namespace
}  // namespace tresk::ftue
