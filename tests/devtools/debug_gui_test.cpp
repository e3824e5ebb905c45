/*
 * Drives immediate-mode debug widgets through real frames: a behaviour holds a callable that
 * issues the GUI calls, Step runs a pass, and the tests then look the resulting nodes up by name
 * under the canvas. Input given between two steps is seen by the calls of the next pass, so a test
 * steps once to create its controls, acts, and steps again before it checks. The callables capture
 * test locals by reference, which lets a value given back by one pass feed the next. The log, rate
 * and card layout tests draw nothing and call static functions directly.
 */
#include "devtools/debug_gui/dev_gui.h"
#include "devtools/debug_gui/fps_counter.h"
#include "devtools/debug_gui/gui.h"
#include "devtools/debug_gui/test_behaviours.h"
#include "platform/base/log.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/text/text.h"
#include "support/engine/touch_test.h"
#include "ui/kit/theme.h"

namespace tresk::devtools {
namespace {

/// Draws what the test gives it, in every pass.
class Drawer : public GUIBehaviour {
 public:
  // Empty until a test assigns it; the check in OnGUI keeps an earlier pass from calling an empty
  // std::function, which would throw.
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};

class DebugGUITest : public TouchTest {
 public:
  DebugGUITest() {
    // With the canvas as the layer's content, the drawn controls become its descendants, which is
    // what lets Find reach them.
    auto& layer = canvas.Add<GUILayer>();
    layer.content = canvas;
    drawer = Spawn<Drawer>();
  }

  // Gives a Node that tests false when no descendant has the name, so it also serves to check that
  // a control has gone.
  Node Find(std::string_view name) const { return canvas.FindDescendant(name); }

  Handle<Drawer> drawer;
};

TEST_F(DebugGUITest, AButtonReportsItsTapInTheNextPassAndKeepsItsControlWhileItComes) {
  int presses = 0;
  bool showSecond = true;
  drawer->draw = [&] {
    GUI::BeginArea({20, 20, 400, 600});
    if (GUI::Button("Press me")) ++presses;
    if (showSecond) GUI::Label("Second");
    GUI::EndArea();
  };
  Step();
  const Node button = Find("Press me");
  ASSERT_TRUE(button);
  EXPECT_TRUE(Find("Second"));
  // The count can change only while draw runs, so a Step has to follow the tap before it is read.
  Tap(button);
  Step();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(Find("Press me"), button) << "the same control from pass to pass";

  showSecond = false;
  Step();
  EXPECT_FALSE(Find("Second")) << "a control that no call draws goes";
  drawer->SetEnabled(false);
  Step();
  EXPECT_FALSE(Find("Press me")) << "a behaviour that is off draws nothing";
}

TEST_F(DebugGUITest, AToggleAndASliderGiveBackTheirNewValuesAndFollowTheCaller) {
  bool on = true;
  float zoom = 2;
  drawer->draw = [&] {
    GUI::BeginArea({0, 0, 600, 600});
    // Each result is written back to the variable that was passed in, so the next pass draws from
    // the changed value; without the assignment the old one would be handed in again.
    on = GUI::Toggle(on, "Consume Events");
    zoom = GUI::HorizontalSlider(zoom, 1, 4);
    GUI::EndArea();
  };
  Step();
  Tap(Find("Consume Events"));
  Step();
  EXPECT_FALSE(on);
  on = true;
  Step();
  EXPECT_TRUE(Find("Consume Events").GetInChildren<Toggle>(Inactive::Include)->IsOn())
      << "a value the caller sets is shown";
  // Set on the control itself, within the range of 1 to 4 given to the call; zoom follows only
  // when the next pass returns the value.
  Find("Slider").Get<Slider>()->SetValue(3);
  Step();
  EXPECT_FLOAT_EQ(zoom, 3);
}

TEST_F(DebugGUITest, AWindowStaysWhereItWasDragged) {
  Rect rect{10, 10, 220, 100};
  drawer->draw = [&] {
    // The caller owns the position: the rect given back is stored and passed in again. The id 0
    // ends the node's name, Window0.
    rect = GUI::BeginWindow(0, rect);
    GUI::Label("60.0 FPS", GUIStyle::Large);
    GUI::DragWindow();
    GUI::EndWindow();
  };
  Step();
  const Node window = Find("Window0");
  ASSERT_TRUE(window);
  Press(window.WorldRect().Center());
  // World y grows upwards and the GUI rect's y downwards, so the slide gives x = 10 + 100 = 110
  // and y = 10 + 50 = 60.
  Slide({100, -50});
  Release();
  Step();
  EXPECT_NEAR(rect.x, 110, 1);
  EXPECT_NEAR(rect.y, 60, 1);
  // A pass without new input must not add the drag's offset a second time.
  Step();
  EXPECT_NEAR(rect.x, 110, 1) << "and is drawn there after";
}

TEST_F(DebugGUITest, APromiseButtonGreysTheOthersWhileItsWorkRuns) {
  // Stays pending until the test rejects it, which holds the work open over as many passes as the
  // checks need.
  PromiseResolutionSource<> source;
  const std::function<Promise<>()> work = [&] { return source.Promise(); };
  drawer->draw = [&] {
    GUI::BeginArea({0, 0, 600, 600});
    DevGUI::Button("Work", work);
    {
      DevGUI::EnabledScope scope;
      GUI::Button("Other");
    }
    GUI::EndArea();
  };
  Step();
  Tap(Find("Work"));
  Step();
  EXPECT_TRUE(DevGUI::Working());
  EXPECT_FALSE(Find("Other").GetInChildren<Selectable>(Inactive::Include)->Interactable());
  source.Reject(ErrorPtr(Error("The work failed")));
  Step();
  EXPECT_TRUE(TakeError("The work failed")) << "it is logged";
  EXPECT_FALSE(DevGUI::Working()) << "a failure clears it too";
  EXPECT_TRUE(Find("Other").GetInChildren<Selectable>(Inactive::Include)->Interactable());
}

class DevGUILog : public EngineTest {};

TEST_F(DevGUILog, TheAreaShowsTheNewestCollectedEntriesThatPassItsFilter) {
  LogInfo("before");
  DevGUI::SetLogOnScreenEnabled(true);
  for (int i = 0; i < 60; ++i) LogInfo("line {0}", i);
  LogWarning("careful");
  const auto shown = DevGUI::Shown({});
  ASSERT_EQ(shown.Count(), 50);
  EXPECT_EQ(shown[0].Message, "careful");
  EXPECT_EQ(shown[1].Message, "line 59");
  EXPECT_EQ(shown.Last().Message, "line 11");
  const auto warnings = DevGUI::Shown({.filter = LogType::Warning});
  ASSERT_EQ(warnings.Count(), 1) << "the entry before the switch was never collected";
  EXPECT_EQ(DevGUI::Describe(warnings[0], true), "Warning: careful");
}

TEST_F(DevGUILog, TheFilterFollowsTheSeverityOrder) {
  struct Case {
    LogType type;
    LogType filter;
    bool passes;
  };
  // An entry passes when it is at least as severe as the filter. The cases rank Log below Warning,
  // Warning below Error and Error below Assert, and let an Exception through an Error filter.
  for (const Case& c :
       {Case{LogType::Log, LogType::Log, true}, Case{LogType::Log, LogType::Warning, false},
        Case{LogType::Assert, LogType::Warning, true},
        Case{LogType::Warning, LogType::Error, false},
        Case{LogType::Exception, LogType::Error, true},
        Case{LogType::Error, LogType::Assert, false}}) {
    EXPECT_EQ(DevGUI::Filter(c.type, c.filter), c.passes)
        << Format("{0} under {1}", c.type, c.filter);
  }
}

TEST(FPSCounterLooks, TheRateIsColouredAndRoundedAsAsked) {
  // These rates probe the edges of the bands: 10 is still gold while 10.5 is red, and 30 is
  // already green.
  EXPECT_EQ(FPSCounter::ColorOf(30), kit::color::kGreen);
  EXPECT_EQ(FPSCounter::ColorOf(10.5f), kit::color::kRed);
  EXPECT_EQ(FPSCounter::ColorOf(10), kit::color::kGold);
  EXPECT_EQ(FPSCounter::FormatRate(59.96f, 1), "60.0");
  // The number of decimals is clamped: -3 gives none, so 59.96 rounds to 60, and 12 gives ten.
  EXPECT_EQ(FPSCounter::FormatRate(59.96f, -3), "60");
  EXPECT_EQ(FPSCounter::FormatRate(1.5f, 12), "1.5000000000");
}

class TestBehaviours : public TouchTest {};

TEST_F(TestBehaviours, TheCrashTestThrowsOnTheFirstFrameAndThenOnEverySixtyFirst) {
  Spawn<TestCrashlytics>();
  // Just enough frames for a third throw: 1, then 1 + 61 = 62, then 62 + 61 = 123.
  Step(123);
  // Each successful TakeError uses up one logged error, so the loop both counts them and ends.
  int thrown = 0;
  while (TakeError(TestCrashlytics::kMessage)) ++thrown;
  EXPECT_EQ(thrown, 3) << "frames 1, 62 and 123";
}

TEST_F(TestBehaviours, ADraggedSpriteStopsAtItsBounds) {
  const Node sprite = Area(canvas, {100, 100});
  auto& drag = sprite.Add<TestDragSprite>();
  drag.min = {-50, -50, 0};
  drag.max = {120, 80, 0};
  Press(sprite.WorldRect().Center());
  // Overshoots both maxima, so each axis must be clamped to its own limit.
  Slide({400, 400});
  Release();
  EXPECT_FLOAT_EQ(sprite.LocalPosition().x, 120);
  EXPECT_FLOAT_EQ(sprite.LocalPosition().y, 80);
}

TEST(CardGeneratorTestLayout, CardsFillRowsOfTheirCount) {
  // Index 3 is the last column in a row of 4, at 3 * 80 = 240. Index 4 wraps to column 0 one row
  // lower, and lower means y = -150.
  EXPECT_EQ(CardGeneratorTest::PlaceOf(3, 4, 150, 80), (Vector2{240, 0}));
  EXPECT_EQ(CardGeneratorTest::PlaceOf(4, 4, 150, 80), (Vector2{0, -150})) << "a new row";
}

}  // namespace
}  // namespace tresk::devtools
