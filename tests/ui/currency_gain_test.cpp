/*
 * Runs currency gains against a fixture that is itself their controller. Targets and sources
 * register with it through the container, gains report their progress to it, and the tests compare
 * the resulting string of letters. Gain builds and starts one animation, and its handle turns
 * false when that animation is destroyed, which is how a test sees the end.
 */
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "ui/currency_gain/spinning_currency.h"

namespace tresk::ui {
namespace {

using ui::CurrencyType;

// Notes the reports by their initials: hit, target, move on, done, after.
class CurrencyGains : public CanvasTest, public ICurrencyGainedAnimationsController {
 protected:
  CurrencyGains() {
    // Bound before the target is spawned, because components find their controller here and
    // register with it as they come alive.
    RootContainer().Bind<ICurrencyGainedAnimationsController>(this);
    balance = Spawn<BaseCurrencyGainedAnimationTarget>([this](auto& one) {
      one.container = Box("Balance", {200, 560}, {240, 70});
      // Coin and label are children of the container, so they follow when it is scaled.
      one.animationTarget = Box("Coin", {-90, 0}, {70, 70}, one.container);
      one.animationTarget.template Add<Image>("ui/things/coin");
      one.label = Box("Amount", {30, 0}, {170, 70}, one.container).template Add<Text>();
    });
  }

  // The currency type is ignored by these four methods: one list serves all types, in order of
  // registration.
  void AddTarget(CurrencyType, Target target) override { targets.Add(target); }
  void RemoveTarget(CurrencyType, Target target) override { targets.Remove(target); }
  void AddSource(CurrencyType, Node source) override { sources.Add(source); }
  void RemoveSource(CurrencyType, Node source) override { sources.Remove(source); }
  Node GetCurrentSource(CurrencyType) override { return {}; }
  // The latest target still registered is the current one, and null means there is none.
  Target GetCurrentTarget(CurrencyType) override {
    return targets.IsEmpty() ? nullptr : targets.Last();
  }
  List<Target> GetActiveTargets(CurrencyType) override { return targets; }
  bool IsInMatchScene() override { return false; }
  void OnCollision(CurrencyGainedAnimation&) override { reports += 'h'; }
  void TargetReached(CurrencyGainedAnimation&) override { reports += 't'; }
  void MoveOn() override { reports += 'm'; }
  void AnimationDone(CurrencyGainedAnimation&) override { reports += 'd'; }
  void AfterAnimation() override { reports += 'a'; }

  Handle<CurrencyGainedAnimation> Gain(CurrencyGainedAnimationParams parameters) {
    const auto gain = Instantiate<CurrencyGainedAnimation>(BuildSpinningCurrencyGain);
    gain->StartAnimation(std::move(parameters), this);
    return gain;
  }

  Handle<BaseCurrencyGainedAnimationTarget> balance;
  List<Target> targets;
  List<Node> sources;
  std::string reports;
};

TEST_F(CurrencyGains, ASourceIsOfferedWhileItIsEnabledAndARefreshMakesItTheLatest) {
  const auto first = Spawn<CurrencySource>();
  const auto second = Spawn<CurrencySource>();
  EXPECT_EQ(sources, (List{first->GetNode(), second->GetNode()}));
  // A refresh moves the source to the end of the list without leaving a second entry behind.
  first->Refresh();
  EXPECT_EQ(sources, (List{second->GetNode(), first->GetNode()}));
  second->GetNode().SetActive(false);
  EXPECT_EQ(sources, (List{first->GetNode()}));
}

TEST_F(CurrencyGains, OneIconFliesForEachUnitAndTheCountEndsExactly) {
  // Three units give three hits, and the target counts as reached at the first of them. The nine
  // digits matter: a 32-bit float cannot hold 123,456,789, its nearest value being 123,456,792, so
  // a count kept in floats would end wrong.
  const auto gain = Gain({.oldValue = 123'456'786, .newValue = 123'456'789});
  ASSERT_TRUE(StepUntil([&] { return !gain; }));
  EXPECT_EQ(reports, "htmhhda");
  EXPECT_EQ(balance->label->GetText(), "123,456,789");
  EXPECT_EQ(balance->container.LocalScale(), Vector2::One());
}

TEST_F(CurrencyGains, OverlappingGainsLeaveTheTargetWhereItWas) {
  Gain({.newValue = 10});
  // The second gain starts while the first has the coin pushed up. If it took that raised position
  // for the resting one, the coin would not end at 0.
  ASSERT_TRUE(StepUntil([&] { return balance->animationTarget.AnchoredPosition().y > 0; }));
  Gain({.oldValue = 10, .newValue = 20});
  StepSeconds(4);
  EXPECT_EQ(balance->animationTarget.AnchoredPosition().y, 0);
}

// The copy that covers the target while the icons land, as a level star's with its number, shows
// what the target shows, also when the target changes before the copy goes.
TEST_F(CurrencyGains, TheCopyOverTheTargetKeepsUpWithItsTexts) {
  auto& level = Box("Level", {}, {40, 40}, balance->animationTarget).Add<Text>();
  level.SetText("9");
  const auto gain = Gain({.newValue = 10});
  Step();
  // The copy bears the target's name, so the search starts below the gain, and the assertion makes
  // sure that it did not return the target itself.
  const Node copy = gain->GetNode().FindDescendant("Coin");
  ASSERT_TRUE(copy && copy != balance->animationTarget);
  const auto copied = copy.FindDescendant("Level").Get<Text>();
  EXPECT_EQ(copied->GetText(), "9");
  StepSeconds(1.5);
  level.SetText("10");
  Step();
  // The gain must still be alive here, since the copy and its text go with it.
  ASSERT_TRUE(gain);
  EXPECT_EQ(copied->GetText(), "10");
}

TEST_F(CurrencyGains, EveryReportIsMadeHoweverAGainEnds) {
  // A loss sends no icons, so no hit is reported, but the other four reports still come.
  Gain({.oldValue = 5, .newValue = 2});
  StepSeconds(1.2);
  EXPECT_EQ(std::exchange(reports, {}), "tmda");
  EXPECT_EQ(balance->label->GetText(), "2");

  // Destroyed before any step, the gain makes its outstanding reports on the way out, each once
  // though in another order.
  Gain({.newValue = 2})->GetNode().DestroyNow();
  EXPECT_EQ(std::exchange(reports, {}), "dmta");

  // A disabled target does not hold up the reports either.
  balance->SetEnabled(false);
  Gain({.newValue = 1});
  StepSeconds(3);
  EXPECT_EQ(reports, "htmda");
}

}  // namespace
}  // namespace tresk::ui
