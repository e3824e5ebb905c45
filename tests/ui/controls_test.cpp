/*
 * Presses, clicks and types on a shared 300 by 100 node to check buttons, groups, input fields and
 * tabs. The Record overloads collect what an event carries into numbers or words, so one
 * comparison at the end of a test covers the values, their count and their order. The Tabs fixture
 * builds on this with three marks and three pages, and runs two tab controllers through the same
 * setup.
 */
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "support/engine/touch_test.h"
#include "ui/controls/button_click_batcher.h"
#include "ui/controls/button_hold_events.h"
#include "ui/controls/custom_input_field.h"
#include "ui/controls/iso_controls.h"
#include "ui/controls/keyboard_controller.h"
#include "ui/controls/radio_group.h"
#include "ui/controls/toggle_button.h"
#include "ui/tabs/animated_tab_controller.h"

namespace tresk::ui {
namespace {

class ControlWidgets : public TouchTest {
 protected:
  void Record(Event<int>& event) {
    event.Subscribe(this, [this](int number) { numbers.push_back(number); });
  }
  // Words are joined without a separator, so "aba" stands for three events: a, b, a.
  void Record(Event<const std::string&>& event) {
    event.Subscribe(this, [this](const std::string& word) { words += word; });
  }

  const Node node = Area(canvas, {300, 100});
  std::vector<int> numbers;
  std::string words;
};

TEST_F(ControlWidgets, ABatchIsSentAtItsLimitAfterQuietAndOnDisabling) {
  auto& batcher = node.Add<ButtonClickBatcher>();
  batcher.batchDuration = 0.5f;
  batcher.maxBatchSize = 3;
  Record(batcher.onBatchCompleted);
  // The third click fills a batch, which is sent at once. The other two wait for 0.5 s of quiet,
  // and the later single click is flushed by the deactivation, with no time stepped.
  for (int i = 0; i < 5; ++i) batcher.BatchClick();
  StepSeconds(0.6);
  batcher.BatchClick();
  node.SetActive(false);
  EXPECT_EQ(numbers, (std::vector{3, 2, 1}));
}

TEST_F(ControlWidgets, AHoldGrowsItsStepAndEndsEvenOnALockedButton) {
  auto& button = node.Add<Button>();
  auto& hold = node.Add<ButtonHoldEvents>();
  hold.initialTimeInterval = 0.5f;
  hold.intervalBetweenKeepEvents = 0.7f;
  hold.useQuantityThresholds = true;
  // The reported quantity climbs through 1 and 5 to 10 as the hold goes on, then stays at the last
  // one.
  hold.quantityThresholds = {{1, 1}, {2, 5}, {2.5f, 10}};
  Record(hold.OnComponentKeepPressedWithQuantity);
  Press({});
  StepSeconds(3.5);
  // Locking in mid-press must not swallow the release: a hold still running would go on reporting
  // during the next 3 s. The second press, made on the locked button, adds nothing either.
  button.SetInteractable(false);
  Release();
  Press({});
  StepSeconds(3);
  EXPECT_EQ(numbers, (std::vector{1, 5, 10, 10}));
}

TEST_F(ControlWidgets, ASunkFaceComesBackByJustAsMuch) {
  auto& button = node.Add<Button>();
  node.Add<IsoButton>();
  const Node face = node.AddChild("Face");
  for (const bool interactable : {true, false}) {
    button.SetInteractable(interactable);
    Press({});
    EXPECT_EQ(face.AnchoredPosition().y, interactable ? -3 : 0);
    // The lock is flipped between press and release, so the release has to undo what the press
    // did, not what the current lock suggests. A press that sank the face to -3 returns it to 0
    // though now locked; one that moved nothing must not lift it to 3.
    button.SetInteractable(!interactable);
    Release();
    EXPECT_EQ(face.AnchoredPosition().y, 0);
  }
}

TEST_F(ControlWidgets, AToggleButtonIsLockedOnlyWhileItAnimates) {
  auto& toggle = node.Add<ToggleButton>();
  toggle.values = {"a", "b"};
  toggle.animator = node.Add<Animator>(AnimatorController()
                                           .Bool("animate")
                                           .State("A", {anim::Lasting(0.5f)})
                                           .On("a")
                                           .State("B", {anim::Lasting(0.5f)})
                                           .On("b"));
  Record(toggle.OnValueChanged);
  toggle.SetNextValue();
  // Ignored while the 0.5 s clip runs, and without moving on: had it advanced, the call after 0.6
  // s would give "a" and not "b". Switching the node off and on ends the lock before the next clip
  // is over.
  toggle.SetNextValue();
  StepSeconds(0.6);
  toggle.SetNextValue();
  node.SetActive(false);
  node.SetActive(true);
  toggle.SetNextValue();
  EXPECT_EQ(words, "aba");
}

TEST_F(ControlWidgets, ARadioGroupStartsOnItsFirstButtonAndWraps) {
  const auto group = Spawn<RadioGroup>([&](RadioGroup& one) {
    for (const char* name : {"a", "b"})
      one.AddButton(one.GetNode().AddChild(name).Add<RadioButton>());
    Record(one.onSelect);
  });
  Step();
  EXPECT_TRUE(group->radioButtons[0]->Selected());
  // An unknown name changes nothing and raises nothing. The first "a" comes from the start, and
  // the two Next calls then give "b" and, past the end, "a" again.
  group->SetSelected("nobody");
  group->Next();
  EXPECT_FALSE(group->radioButtons[0]->Selected());
  group->Next();
  EXPECT_EQ(words, "aba");
}

TEST_F(ControlWidgets, AChatFieldFiltersCountsAndKnowsHowEditingEnded) {
  auto& field = node.Add<CustomInputField>();
  field.characterLimit = 15;
  Spawn<RemoveSpecialChars>([&](auto& one) { one.input = field; });
  const auto counter = Spawn<InputCharCounter>([&](InputCharCounter& one) {
    one.input = field;
    one.GetNode().Add<Text>();
  });
  field.onEndEdit.Subscribe(this, [&](const std::string& text) {
    // The status must already be Done when the event is raised, otherwise words stays empty.
    if (field.status == KeyboardStatus::Done) words = text;
  });
  Tap(node);
  // The doubled % shrinks to one and the emoji goes, which leaves five characters, and 15 - 5 = 10
  // on the counter. Counting UTF-8 bytes would give 9, because è takes two.
  Input::TypeText("è%%5%!😀");
  Input::PressKey(Key::Enter);
  Step();
  EXPECT_EQ(words, "è%5%!");
  EXPECT_EQ(counter->tx->GetText(), "10");
  EXPECT_EQ(counter->tx->color, counter->alertColor);
}

TEST_F(ControlWidgets, LetterKeysAreKnownByTheirLabels) {
  const Node key = node.AddChild("Key");
  key.Add<Image>();
  key.AddChild("Label").Add<Text>("A");
  auto& button = key.Add<Button>();
  auto& keyboard = node.Add<KeyboardController>();
  Record(keyboard.keyPressed);
  // The key is labelled "A" but reported as "a", and it is found again under the lower-case name.
  // A letter without a key throws.
  keyboard.SendChar("A");
  keyboard.SetActivePopsicle("a", false);
  EXPECT_FALSE(button.Interactable());
  EXPECT_THROW(keyboard.SetActivePopsicle("b", false), KeyNotFoundError);
  EXPECT_EQ(words, "a");
}

class Tabs : public ControlWidgets {
 protected:
  // The hide clip is a parameter because the controllers learn of its end differently:
  // TabsController is told by a call placed inside the clip, while AnimatedTabController gets a
  // clip that merely lasts. Marks and pages are added in pairs, so one index serves both lists.
  template <class T>
  T& Make(Clip hide) {
    const BuildScope scope;
    auto& tabs = node.Add<T>();
    for (int i = 0; i < 3; ++i) {
      tabs.tabsOn.Add(node.AddChild("Mark"));
      tabs.tabsContents.Add(node.AddChild("Page"));
    }
    tabs.defaultTab = 1;
    tabs.lastTabOnEnable = true;
    tabs.lastTabPersistentKey = "shop";
    tabs.mainAnimator = node.Add<Animator>(
        AnimatorController().Bool("Visible", true).Switch("Visible", {anim::Lasting(0.2f)}, hide));
    Record(tabs.OnTabChanged);
    return tabs;
  }
  void Reopen() {
    node.SetActive(false);
    node.SetActive(true);
  }
};

TEST_F(Tabs, ChangeWhileHiddenAndAreRemembered) {
  auto& tabs = Make<TabsController>({anim::Call(0.2f, &TabsController::OnDeselectTabAnimationEnd)});
  Step();
  // Tab 1 is already open and 5 is out of range, so neither call is reported. The 1 in numbers
  // comes from opening on defaultTab, the first 2 from SelectTab(2), and the second 2 from
  // reopening on the remembered tab.
  tabs.SelectTab(1);
  tabs.SelectTab(5);
  Step();
  tabs.SelectTab(2);
  EXPECT_TRUE(tabs.tabsContents[1].ActiveSelf());
  StepSeconds(1);
  EXPECT_TRUE(tabs.tabsContents[2].ActiveSelf() && !tabs.tabsOn[1].ActiveSelf());
  Reopen();
  EXPECT_EQ(numbers, (std::vector{1, 2, 2}));

  tabs.SelectTab(0);
  // Closing cuts the hide clip off before its callback, yet the new tab must count as chosen and
  // the animator must not stay hidden.
  Reopen();
  EXPECT_EQ(tabs.CurrentTab(), 0);
  EXPECT_TRUE(tabs.mainAnimator->GetBool("Visible"));
}

TEST_F(Tabs, AnimatedChangesPlayInTurnAndSurviveClosing) {
  auto& tabs = Make<AnimatedTabController>({anim::Lasting(0.2f)});
  tabs.selectors = {{}, {}, {}};
  Step();
  numbers.clear();
  tabs.SelectTab(2);
  // This waits for the change to 2: with 0.2 s to hide and 0.2 s to show, each 0.5 s of stepping
  // has room for one change. Index 7 lies beyond the three tabs and is reported as 0, not as the
  // remainder 1, while selected keeps the 7.
  tabs.SelectTab(7);
  StepSeconds(0.5);
  EXPECT_EQ(numbers, std::vector{2});
  StepSeconds(0.5);
  EXPECT_EQ(numbers, (std::vector{2, 0}));
  EXPECT_EQ(tabs.selected, 7);

  tabs.SelectTab(1);
  Reopen();
  EXPECT_EQ(tabs.CurrentTab(), 1);
  EXPECT_TRUE(tabs.mainAnimator->GetBool("Visible") && !tabs.Selecting());
}

}  // namespace
}  // namespace tresk::ui
