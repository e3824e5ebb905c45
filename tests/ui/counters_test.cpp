/*
 * Checks the widgets that turn numbers into moving text or sliders. The fixture puts a label, a
 * counter, a slider and its animator on one node, each animation taking 1 s, so deactivating that
 * node interrupts them together. Much of the checking is about promises: a count or slide that is
 * cut short, replaced or held back must still be fulfilled, or its awaiter would hang.
 */
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/device.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "ui/counters/counter_animator.h"
#include "ui/counters/slider_value_animator.h"
#include "ui/counters/slider_views.h"
#include "ui/counters/spin_text.h"

namespace tresk::ui {
namespace {

bool Done(const Promise<>& promise) { return promise.State() == PromiseState::Fulfilled; }

class Counters : public CanvasTest {
 protected:
  Counters() {
    counter.value = label;
    counter.animationTime = 1;
    mover.slider = slider;
    mover.animationDuration = 1;
  }

  // Declared first because the initialisers below add their components to it; the constructor body
  // then wires them together.
  const Node node = canvas.AddChild("Counter");
  Text& label = node.Add<Text>();
  CounterAnimator& counter = node.Add<CounterAnimator>();
  Slider& slider = node.Add<Slider>(0, 10);
  SliderValueAnimator& mover = node.Add<SliderValueAnimator>();
};

TEST_F(Counters, CountsRunInTurnThroughEveryValue) {
  counter.animator = node.Add<Animator>(AnimatorController().Int("FromStart"));
  // Equal ends leave nothing to animate, so the promise is fulfilled without a step.
  EXPECT_TRUE(Done(counter.AnimateUpdateValue(7, 7)));
  counter.AnimateUpdateValue(0, 3).Forget();
  const auto second = counter.AnimateUpdateValue(5, 4);
  std::string shown = ">";
  ASSERT_TRUE(StepUntil([&] {
    // Adds the label when it differs from the last one noted, so a value shown for many frames
    // counts once. Single digits keep ends_with unambiguous. The result reads 0, 1, 2, 3 and then
    // 5, 4: the second count waits its turn and runs downwards.
    if (!shown.ends_with(label.GetText())) shown += label.GetText();
    return Done(second);
  }));
  EXPECT_EQ(shown, ">012354");
  EXPECT_EQ(counter.animator->GetInteger("FromStart"), 1);
}

TEST_F(Counters, NoCountIsLeftPending) {
  Device::SetSystemLanguage("it");
  const auto cut = counter.AnimateUpdateValue(0, 1'234'567);
  Step(10);
  // Deactivation finishes the count: the label jumps to the end value, grouped with dots as in
  // Italian.
  node.SetActive(false);
  EXPECT_TRUE(Done(cut));
  EXPECT_EQ(label.GetText(), "1.234.567");

  const auto replaced = counter.AnimateUpdateValue(1);
  // On an inactive node one count is held, and a newer one takes its place. The replaced promise
  // is fulfilled at once, the held one after the node is active again and its second has passed.
  const auto held = counter.AnimateUpdateValue(2);
  EXPECT_TRUE(Done(replaced) && !Done(held));
  node.SetActive(true);
  StepSeconds(1.2);
  EXPECT_TRUE(Done(held));
  EXPECT_EQ(counter.Value(), 2);
}

TEST_F(Counters, NoSliderAnimationIsLeftPending) {
  using enum SliderValueAnimator::ConcurrencyPolicy;
  const auto stopped = mover.AnimateSliderAsync(0, 9);
  const auto cut = mover.AnimateSliderAsync(0, 8, STOP);
  const auto waiting = mover.AnimateSliderAsync(0, 7, QUEUE);
  EXPECT_TRUE(Done(stopped) && !Done(cut));
  node.SetActive(false);
  const auto replaced = mover.AnimateSliderAsync(0, 6);
  const auto dropped = mover.AnimateSliderAsync(0, 0);
  node.SetActive(true);
  // No time is stepped before this check, so the calls and the two SetActive changes alone must
  // have settled all four promises.
  EXPECT_TRUE(Done(cut) && Done(waiting) && Done(replaced) && Done(dropped));

  mover.AnimateSlider(0, 4, {}, QUEUE);
  const auto last = mover.AnimateSliderAsync(4, 10, QUEUE);
  // The first slide takes 1 s to reach 4, which leaves 0.55 s for the second: 4 + 6 * 0.55 = 7.3.
  // The next 0.6 s pass its end at 2 s.
  StepSeconds(1.55);
  EXPECT_NEAR(slider.Value(), 7.3f, 0.3f);
  StepSeconds(0.6);
  EXPECT_TRUE(Done(last));
}

TEST_F(Counters, EachSliderTextRoundsInItsOwnWay) {
  const auto text = [this] { return Handle(&canvas.AddChild("Text").Add<Text>()); };
  const auto up =
      Spawn<UpdatedSliderText>([&](auto& one) { one.slider = slider, one.text = text(); });
  const auto cut =
      Spawn<SliderValueChanger>([&](auto& one) { one.slider = slider, one.label = text(); });
  const auto near = Spawn<SliderValueFormatter>([&](auto& one) {
    one.slider = slider;
    one.text = text();
    one.sliderFull = "Full";
  });
  // The half tells the three apart: at 2.5 they show 3, 2 and 2, at 2.6 they show 3, 2 and 3. So
  // the second drops the fraction, and the third goes to the nearest whole number but takes 2.5
  // down. At the maximum the third shows sliderFull instead of a number.
  for (const auto& [value, expected] :
       {std::pair{2.5f, "3/10 2/10 2"}, {2.6f, "3/10 2/10 3"}, {10.f, "10/10 10/10 Full"}}) {
    slider.SetValue(value);
    EXPECT_EQ(up->text->GetText() + " " + cut->label->GetText() + " " + near->text->GetText(),
              expected);
  }
}

TEST_F(Counters, ASpinLineGroupsDigitsFromTheRight) {
  auto& line = node.Add<SpinLineMono>();
  List<Handle<SpinTextDigit>> slots;
  for (int group = 0; group < 3; ++group) {
    auto& element = node.AddChild("Group").Add<SpinTextElement>();
    for (int slot = 0; slot < 3; ++slot) {
      element.stars.Add(element.GetNode().AddChild("Slot").AddChild("Star").Add<Image>());
      auto& digit = element.GetNode().AddChild("Digit").Add<SpinTextDigit>();
      digit.tmpText = digit.GetNode().Add<Text>();
      element.digits.Add(digit);
      slots.Add(digit);
    }
    line.elements.Add(node.Add<SpinTextMono>());
    line.elements.Last()->tmpTextContainer = element;
  }
  // Threes are taken from the right, but a short group fills from its left slot: 1234 becomes 1
  // and 234, shown as "1**" and "234". A negative value shows no digits, and one too long for the
  // nine slots keeps its last nine.
  for (const auto& [value, expected] : {std::pair<std::int64_t, const char*>{1234, "***1**234"},
                                        {-5, "*********"},
                                        {12'345'678'901, "345678901"}}) {
    line.SetValue(value);
    std::string shown;
    // The asterisk marks a slot whose digit node is inactive; the star images themselves are not
    // looked at.
    for (const auto& slot : slots) shown += slot->GetNode().ActiveSelf() ? slot->Value() : "*";
    EXPECT_EQ(shown, expected);
  }
  const auto faded = line.Show(SpinTextMono::Type::TMP, true);
  StepSeconds(1.9);
  EXPECT_FALSE(Done(faded));
  StepSeconds(0.2);
  EXPECT_TRUE(Done(faded));
}

}  // namespace
}  // namespace tresk::ui
