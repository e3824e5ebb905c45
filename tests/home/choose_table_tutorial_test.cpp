/*
 * Plays the table chooser's first-time tutorial and its division booster badge as a player would,
 * by tapping nodes and checking which ones are shown. SetUp signs in with the services around the
 * chooser and sets a phone's size; each case then opens the chooser through the navigator. The
 * tutorial appears as long as the step CHOOSE_TABLE_FTUE_00 is not saved, so whether a case
 * completes it, leaves it or saves the step beforehand decides what the next opening shows.
 */
#include <gmock/gmock.h>

#include "app/audio/audio_controller.h"
#include "app/bundles/decks_manager.h"

#include "foundation/preferences/better_prefs.h"
#include "ftue/install.h"
#include "ftue/steps/ftue_controller.h"
#include "home/choose_table/choose_table_context.h"
#include "home/choose_table/choose_table_controller.h"
#include "home/install.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "server/players/player.h"
#include "store/install.h"
#include "support/engine/touch_test.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/snap/snapped_scroll_rect.h"

namespace tresk::home {
namespace {

void InstallSurroundings(AppBuilder& app) {
  app.AddService<app::DecksManager>(ServiceLocator::Provide<app::DecksManager>);
  app.AddService<app::FXController>(ServiceLocator::Provide<app::FXController>);
  app.AddService<app::MusicController>(ServiceLocator::Provide<app::MusicController>);
}

class ChooseTableTutorial : public SignedInTest {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, InstallSurroundings, store::Install, Install,
                   ftue::Install});
    Screen::Resize({450, 800});
  }

  void OpenChooser() {
    Await(ServiceLocator::Navigator()->Open(kChooseTablePanel));
    Step(2);
  }

  /// The first name anywhere, then the rest of the path below it.
  static Node Find(std::string_view path) {
    // "Balloon1/Words" looks for Balloon1 in the whole world, then for Words below it. A path
    // without a slash is one name, and a first name that is not found gives an empty node.
    const auto slash = path.find('/');
    const Node first = Scenes::World().FindDescendant(path.substr(0, slash));
    return first && slash != std::string_view::npos ? first.Find(path.substr(slash + 1)) : first;
  }
  // False both for a node that is hidden and for one that does not exist, so a renamed node also
  // satisfies a check that something is not shown.
  static bool Shows(std::string_view path) {
    const Node node = Find(path);
    return node && node.ActiveInHierarchy();
  }
  void TapOk(int balloon) {
    TapOn(*this, Find(Format("Balloon{0}/Words", balloon)));
    Step(1);
  }
};

TEST_P(ChooseTableTutorial, WalksThroughItsBalloonsOnceAndSavesItsStep) {
  // On a table past the first, which the walk scrolls away from.
  const auto args = MakeRef<ChooseTableContextProviderArgs>();
  args->selectedTableMaterial = "Table_1";
  Await(ServiceLocator::Navigator()->OpenWith(kChooseTablePanel, args));
  StepSeconds(1);
  ASSERT_TRUE(Shows("Ftue2023Tutorial/Content"));
  // The list knows only the index of its centred element; the controller turns that into a table's
  // id, which can be compared before and after the walk.
  const auto centred = [] {
    const auto scroll = Find("Tables").Get<ui::SnappedScrollRect>();
    return ServiceLocator::ChooseTableController()->GetTableAtIndex(scroll->SelectedElement())->id;
  };
  const std::string first = centred();
  // Makes sure that the list really starts on the chosen table; otherwise the comparison at the
  // end could hold without any scrolling back.
  ASSERT_EQ(first, "Table_1");
  for (const int balloon : {1, 2, 3}) {
    // Each balloon comes in once the one before has gone.
    StepSeconds(2);
    Shot(Format("choose_table_tutorial_{0}", balloon));
    TapOk(balloon);
  }
  ASSERT_TRUE(StepUntil([] { return !Shows("Ftue2023Tutorial/Content"); }));
  // Waited for separately from the fading content, as the saved step need not arrive in the same
  // frame.
  ASSERT_TRUE(StepUntil(
      [] { return ServiceLocator::FTUEController()->CheckStep("CHOOSE_TABLE_FTUE_00"); }));
  StepSeconds(2);
  EXPECT_EQ(centred(), first) << "the walk ends on the table that the list showed before it";
  EXPECT_FALSE(BetterPrefs::GetBool(ChooseTableController::MODE_TRESKONE_KEY, false))
      << "and in the mode it had";
  // The next time the chooser opens, the tutorial stays away.
  Await(ServiceLocator::Navigator()->Back());
  OpenChooser();
  EXPECT_FALSE(Shows("Ftue2023Tutorial/Content"));
}

TEST_P(ChooseTableTutorial, ItsBalloonsCoverNoControlOnAnyScreen) {
  // No balloon is tapped here, so the step stays unsaved and the tutorial returns at each size.
  for (const Vector2 size :
       {Vector2{450, 800}, Vector2{720, 1280}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
    SCOPED_TRACE(Format("{0}x{1}", size.x, size.y));
    Screen::Resize(size);
    OpenChooser();
    StepSeconds(1);
    ASSERT_TRUE(Shows("Ftue2023Tutorial/Content"));
    for (const int step : {1, 2, 3}) {
      // All three balloons are measured while the walk stands at its first, so their places must
      // not depend on their being on show.
      const Rect balloon = Find(Format("Balloon{0}", step)).WorldRect();
      for (const Node& node : {Find("Arrows/Previous"), Find("Arrows/Next"), Find("Mode")}) {
        // A control that cannot be found stops the case, since an empty node would have no place
        // to compare.
        ASSERT_TRUE(node);
        EXPECT_FALSE(balloon.Overlaps(node.WorldRect()))
            << "balloon " << step << " over " << node.Path();
      }
    }
    // Closes the chooser so that the next round opens it at the new size.
    Await(ServiceLocator::Navigator()->Back());
    Step(2);
  }
}

TEST_P(ChooseTableTutorial, TheDivisionBoosterShowsWhileItRunsAndFadesAtItsEnd) {
  // Saves the tutorial's step first, so that its balloons do not stand over the badge in this
  // case.
  Await(ServiceLocator::FTUEController()->SetStep("CHOOSE_TABLE_FTUE_00", false));
  OpenChooser();
  EXPECT_FALSE(Shows("DivisionBooster")) << "no booster, no badge";
  Await(ServiceLocator::Navigator()->Back());
  Arrange([](server::Player& player) {
    // Five seconds are enough to open the chooser and tap the badge's info while the booster runs,
    // and short enough to end within the seven seconds stepped later.
    player.AddItem("items.boosterDivisionX2", DateTime::UtcNow().AddSeconds(5));
  });
  Step(2);  // the inventory, after the player's record
  OpenChooser();
  // The X2 item lights the Doppietta chip alone, and the explaining balloon stays closed until its
  // info button is tapped.
  ASSERT_TRUE(Shows("DivisionBooster/Row/Booster/Chip/Doppietta"));
  EXPECT_FALSE(Shows("DivisionBooster/Row/Booster/Chip/Tripletta"));
  EXPECT_FALSE(Shows("BoosterBalloon"));
  TapOn(*this, Find("DivisionBooster/Row/BoosterInfo"));
  Step(2);
  ASSERT_TRUE(Shows("BoosterBalloon"));
  EXPECT_THAT(Find("BoosterBalloon/Text").Get<Text>()->GetText(), testing::HasSubstr("double"));
  Shot("choose_table_booster");
  // At the countdown's end, with no double booster left, the badge fades away.
  StepSeconds(7);
  EXPECT_FALSE(Shows("DivisionBooster"));
}

// Names the direct transport alone, so each case runs once.
INSTANTIATE_TEST_SUITE_P(Direct, ChooseTableTutorial, testing::Values(TransportKind::Direct));

}  // namespace
}  // namespace tresk::home
