/*
 * Plays touches, keys and typed text into buttons, toggles, sliders and input fields, and checks
 * the state they end in. Input reports are queued and take effect when a frame is stepped, so a
 * test that calls Input directly has to Step before it looks at the result. The Typing fixture
 * starts each of its tests with the field already tapped and records the keyboard's status
 * whenever editing ends.
 */
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/services/clipboard.h"
#include "platform/engine/text/text.h"
#include "support/engine/touch_test.h"

namespace tresk {
namespace {

using Controls = TouchTest;

TEST_F(Controls, AButtonClicksOnlyWhenPressedAndReleasedOnItself) {
  auto& button = Area(canvas, {200, 100}).Add<Button>();
  const Node icon = Area(button.GetNode(), {20, 20});
  int clicks = 0;
  button.onClick.Subscribe(this, [&] { ++clicks; });
  // The tap lands on a child of the button and still counts as a click on the button.
  Tap(icon);
  EXPECT_EQ(clicks, 1);

  Press({});
  EXPECT_EQ(button.State(), ControlState::Pressed);
  Slide({0, 300});
  EXPECT_EQ(button.State(), ControlState::Normal);
  Release();

  Press({});
  Input::CancelPointer();
  Step();

  canvas.Add<CanvasGroup>().interactable = false;
  Tap(icon);
  canvas.Get<CanvasGroup>()->interactable = true;

  // This area is added later and covers the button, so it takes the tap. The count stays at 1
  // after sliding off, cancelling, disabling the group and covering.
  Area(canvas, {500, 500});
  Tap(icon);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ReportsOfOneInstantAreSpreadOverFrames) {
  Input::PressPointer({});
  Input::ReleasePointer({});
  // Press and release came together, yet this frame shows the pointer held; the release waits for
  // a later one. The two presses of Back are likewise seen in two separate frames, and the third
  // sees none.
  Step();
  EXPECT_TRUE(Input::PointerPressed() && Input::PointerHeld());
  Input::PressKey(Key::Back);
  Input::PressKey(Key::Back);
  for (const bool expected : {true, true, false}) {
    Step();
    EXPECT_EQ(Input::KeyPressed(Key::Back), expected);
  }
  EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(Controls, AGroupKeepsExactlyOneToggleOn) {
  auto& group = canvas.Add<ToggleGroup>();
  auto& left = Area(canvas, {100, 100}, {-100, 0}).Add<Toggle>(true);
  auto& right = Area(canvas, {100, 100}, {100, 0}).Add<Toggle>();
  left.SetGroup(group);
  right.SetGroup(group);
  Tap(right.GetNode());
  // A second tap would switch a lone toggle off, but the group does not let its last one go.
  Tap(right.GetNode());
  EXPECT_FALSE(left.IsOn());
  EXPECT_EQ(group.ActiveToggle().Get(), &right);
}

TEST_F(Controls, ASliderFollowsTheFingerWithinItsLimits) {
  auto& slider = Area(canvas, {400, 40}).Add<Slider>(0, 10);
  slider.wholeNumbers = true;
  slider.fillRect = slider.GetNode().AddChild("Fill").Stretch();
  Press({-75, 0});
  // The slider spans -200 to 200, so -75 is 125 / 400 of the way: 3.125, rounded to 3. The fill is
  // then 3 / 10 of 400, which is 120.
  EXPECT_EQ(slider.Value(), 3);
  EXPECT_FLOAT_EQ(slider.fillRect.Size().x, 120);
  // The finger leaves the slider both sideways and upwards; it is still followed, and the value
  // stops at the maximum.
  Slide({400, 100});
  EXPECT_EQ(slider.Value(), 10);
  slider.SetMaxValue(4);
  EXPECT_EQ(slider.Value(), 4);
}

class Typing : public TouchTest {
 protected:
  Typing() {
    field.textComponent = field.GetNode().AddChild("Text").Stretch().Add<Text>();
    field.textComponent->SetAlignment(anchor::kLeft);
    field.onEndEdit.Subscribe(this, [this] { endings.push_back(*field.Keyboard()); });
    Tap(field.GetNode());
  }
  void Type(std::string text, std::initializer_list<Key> keys = {}) {
    // The text is queued before the keys, and a single Step lets the field take them all.
    Input::TypeText(std::move(text));
    for (const Key key : keys) Input::PressKey(key);
    Step();
  }

  InputField& field = Area(canvas, {300, 60}).Add<InputField>();
  std::vector<KeyboardStatus> endings;
};

TEST_F(Typing, EachWayOfEndingHasItsStatus) {
  Type("ciao", {Key::Enter});
  Tap(field.GetNode());
  Type(" a tutti", {Key::Back});
  EXPECT_FALSE(Input::KeyPressed(Key::Back)) << "it must not also close the screen";
  Tap(field.GetNode());
  Tap({0, 400});
  // The tap outside has ended the editing, so this text goes nowhere. The field still holds "ciao"
  // from the first round because Back undid the second.
  Type("lost");
  EXPECT_EQ(field.GetText(), "ciao");
  using enum KeyboardStatus;
  EXPECT_EQ(endings, (std::vector{Done, Canceled, LostFocus}));
}

TEST_F(Typing, PastedTextIsValidatedAndLimitedWithoutSplittingACharacter) {
  field.characterLimit = 6;
  field.validators.Add([](const std::string&, int, char32_t c) { return c == U'x' ? U'\0' : c; });
  Clipboard::SetText("èx\n😀b😀");
  Type("", {Key::Paste});
  // The validator drops x by returning U'\0', and the line break becomes a space. The result has 1
  // + 1 + 2 + 1 = 5 UTF-16 units, so the last emoji, which needs two, would pass the limit of 6
  // and is left out whole.
  EXPECT_EQ(field.GetText(), "è 😀b");
  // Left puts the caret before b, and Backspace then removes the whole emoji.
  Type("", {Key::Left, Key::Backspace, Key::SelectAll, Key::Cut});
  EXPECT_EQ(Clipboard::Text(), "è b");
  EXPECT_EQ(field.GetText(), "");
}

TEST_F(Typing, ALongTextSlidesToKeepTheCaretInView) {
  Type(std::string(60, 'm'));
  const Node caret = field.GetNode().FindDescendant("Caret");
  // The field is 300 wide around 0, so its edges lie at -150 and 150; the caret stops at the edge
  // while the text slides.
  EXPECT_NEAR(caret.WorldRect().XMax(), 150, 1);
  Type("", {Key::Home});
  EXPECT_NEAR(caret.WorldRect().x, -150, 1);
}

}  // namespace
}  // namespace tresk
