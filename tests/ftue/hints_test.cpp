#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/hints/hint_balloon.h"
#include "ftue/install.h"
#include "navigation/install.h"
#include "platform/base/background.h"
#include "platform/base/delay.h"
#include "platform/base/files.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/profile.h"
#include "platform/sdk/system_dialog.h"
#include "support/engine/canvas_test.h"
#include "support/engine/engine_test.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"

namespace tresk::ftue {
namespace {

using Type = HintBalloonManager::Type;

class Hints : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, ftue::Install});
    ServiceLocator::FTUEFlowController()->SetFTUECompleted();
    auto& catalogue = Shared<HintBaloonData>();
    catalogue.dynamicBaloons = {
        {.name = "HintId_A", .priority = 30, .type = "A"},
        {.name = "HintId_B", .priority = 20, .type = "B", .endDate = "the day after tomorrow"}};
  }

  /// A manager as the start makes one, past open-app.
  HintBalloonManager& Start(const Node& node) {
    auto& manager = node.Add<HintBalloonManager>();
    manager.hintBaloonData = Shared<HintBaloonData>();
    ServiceLocator::Provide<HintBalloonManager>(manager);
    Step();
    manager.OnOpenAppDone();
    EXPECT_TRUE(StepUntil([] { return *HintBalloonManager::initialized; }));
    while (TakeError("cannot be read")) {
    }
    return manager;
  }

  HintBalloon& Balloon(const std::string& key) {
    const Node button = kit::Layer(Scenes::World().AddChild("Screen" + key), "Button");
    return AddHintBalloon(button, Type::None, "Hint_Training", key);
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Hints);

TEST_P(Hints, OneBubbleAPassTheOthersAMarkerAndASeenBubbleBecomesAMarkerAfterARestart) {
  auto& manager = Start(Scenes::World().AddChild("Hints"));
  // A date that cannot be read gives the hint its usual days, rather than none.
  EXPECT_GT(manager.dynamicDataDict.At("B").EndDate(), DateTime::UtcNow());
  auto& a = Balloon("A");
  auto& b = Balloon("B");
  Step();
  manager.RaiseEvents();
  EXPECT_TRUE(a.balloon.ActiveSelf());
  EXPECT_FALSE(b.balloon.ActiveSelf());
  EXPECT_TRUE(b.notification.ActiveSelf());

  manager.OnApplicationQuit();
  Scenes::World().FindDescendant("Hints").DestroyNow();
  Scenes::World().FindDescendant("ScreenA").DestroyNow();
  Scenes::World().FindDescendant("ScreenB").DestroyNow();
  *HintBalloonManager::initialized = false;
  *HintBalloonManager::newTableChecked = false;
  auto& again = Start(Scenes::World().AddChild("Hints"));
  auto& a2 = Balloon("A");
  auto& b2 = Balloon("B");
  Step();
  again.RaiseEvents();
  EXPECT_TRUE(a2.notification.ActiveSelf());
  EXPECT_FALSE(a2.balloon.ActiveSelf());
  EXPECT_TRUE(b2.balloon.ActiveSelf());
}

// The tap that opens a hinted feature, such as the store, waits for no disk.
TEST_P(Hints, AHintOpenedIsWrittenAfterItsFrameAndNotWithin) {
  auto& manager = Start(Scenes::World().AddChild("Hints"));
  Step(2);
  const auto files = [] {
    std::map<std::string, std::string> read;
    for (const auto& file : std::filesystem::recursive_directory_iterator(Profile::Path(""))) {
      if (file.is_regular_file()) read[file.path()] = ReadFile(file.path());
    }
    return read;
  };
  const auto before = files();
  Background::Hold();
  manager.Opened(std::string("A"));
  EXPECT_EQ(files(), before);
  Step();
  Background::Release();
  Step(2);
  EXPECT_NE(files(), before);
}

TEST_P(Hints, ThePlayersFirstHintsWaitEachForTheOneBefore) {
  auto& manager = Start(Scenes::World().AddChild("Hints"));
  ASSERT_TRUE(manager.dataDict.Contains(Type::T_MyProfile));
  EXPECT_EQ(manager.dataDict.At(Type::T_MyProfile).blokedBy, Type::T_OtherUserProfile);
  EXPECT_EQ(manager.dataDict.At(Type::T_FriendList).blokedBy, Type::T_MyProfile);
  const Node button = kit::Layer(Scenes::World().AddChild("Friends"), "Button");
  auto& friends = AddHintBalloon(button, Type::T_FriendList, "Hint_FriendList");
  Step();
  manager.RaiseEvents();
  EXPECT_FALSE(friends.balloon.ActiveSelf());
  EXPECT_FALSE(friends.notification.ActiveSelf());
  manager.Opened(Type::T_OtherUserProfile);
  manager.Opened(Type::T_MyProfile);
  manager.RaiseEvents();
  EXPECT_TRUE(friends.balloon.ActiveSelf());
}

// A bubble that counts its time only while it shows asks for no frame while something covers it,
// so that a window left under a popup or the phone's question is still, and it shows again and
// closes once the cover has gone.
class LoneBubble : public EngineTest {};

TEST_F(LoneBubble, UnderACoverItWaitsWithoutFramesAndShowsAgainOnceItGoes) {
  const Node node = Scenes::World().AddChild("Hint");
  const CanvasGroup& group = node.Add<CanvasGroup>(0.f);
  auto& hint = node.Add<HintBalloon>();
  hint.notification = node.AddChild("Marker");
  hint.closeAfterSeen = true;
  hint.closeTime = 1;
  Step();
  hint.OpenNotification();
  ASSERT_TRUE(StepUntil([&] { return group.alpha >= 1; }, 2));
  // The phone's question, as its dialog stands over the game.
  const Node question = Scenes::Persistent()->Root().AddChild("SystemDialog");
  ASSERT_TRUE(sdk::SystemDialogShown());
  Step(3);
  EXPECT_EQ(group.alpha, 0);
  EXPECT_GT(detail::SecondsUntilNextDelay(), 0);
  StepSeconds(2);
  EXPECT_TRUE(hint.notification.ActiveSelf());
  question.SetActive(false);
  EXPECT_TRUE(StepUntil([&] { return group.alpha >= 1; }, 0.5));
  EXPECT_TRUE(StepUntil([&] { return !hint.notification.ActiveSelf(); }, 1.5));
}

// A bubble beside its button leaves the name beside it in sight where the frame's layout puts it:
// a screen whose buttons close up as they are laid out, as home's do under a banner that comes in,
// shows no bubble over a name until some later frame.
class BubblePlace : public CanvasTest {};

TEST_F(BubblePlace, ItStandsClearOfANameThatTheFramesLayoutMovesUnderIt) {
  const Node screen = kit::Layer(canvas, "Screen");
  const auto truck = kit::Area(screen, "Truck", {120, 120}).At(anchor::kRight, {-20, 0});
  auto& hint = AddHintBalloon(truck, Type::None, "Hint_Training", {},
                              {.drop = 14, .left = true, .width = 300, .clearOf = {"Club"}});
  const auto left = kit::Column(screen, "Left", {.align = anchor::kTop}).Fill({.right = 300});
  const auto above = kit::Area(left, "Above", {100, 100});
  const auto club = kit::Column(left, "Club");
  kit::Heading(club, "Name", kit::Literal("I Settebelli del Tresk"));
  hint.balloon.SetActive(true);
  StepSeconds(1);
  const Node name = club.node.FindDescendant("Name");
  ASSERT_FALSE(hint.balloon.WorldRect().Overlaps(name.WorldRect()));

  // One frame lays the name out beside the truck, and then the screen rests.
  const Rect bubble = hint.balloon.WorldRect();
  // The name comes down over the bubble's upper half, where the bubble has room below it still
  // beside the truck.
  above.Height(100 + name.WorldRect().Center().y - (bubble.Center().y + 40));
  Step();
  ASSERT_TRUE(name.WorldRect().Overlaps(bubble)) << "the name moved where the bubble stood";
  const Rect now = hint.balloon.WorldRect();
  EXPECT_FALSE(now.Overlaps(name.WorldRect()))
      << "the bubble at " << now.y << " over the name at " << name.WorldRect().y;
}

}  // namespace
}  // namespace tresk::ftue
