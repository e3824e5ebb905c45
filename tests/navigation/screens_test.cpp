#include "navigation/balloons/balloon_panel.h"
#include "navigation/fillers/base_filler.h"
#include "navigation/fillers/modal_popup.h"
#include "navigation/fillers/null_context_handler.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "navigation/tutorials/show_once.h"
#include "navigation/widgets/multi_choice.h"
#include "support/game/navigation_test.h"
#include "ui/kit/kit.h"

namespace tresk::navigation {
namespace {

struct Greeter : Component {
  void Fill(Ref<StringPanelContext> context) { label->SetText(context ? context->Data : ""); }

  Handle<Text> label;
};

struct Counter : BaseFiller<StringPanelContext> {
  void CustomFill() override { ++fills; }

  int fills = 0;
};

class ScreensTest : public NavigationTest {
 public:
  ScreensTest() {
    AddScreen(app, "Main", [this](Node node) {
      const auto frame = kit::PanelFrame(node, {.title = kit::Literal("Main")});
      AddFiller<Greeter>(node).label = kit::Body(frame, "Greeting");
      counter = AddFiller<Counter>(node);
      choice = AddMultiChoice(frame, "Speed", {"Slow", "Normal", "Fast"}, false);
      AddReloadScreen(node, frame.screen);
    });
    AddPopup(app, "Older", [](Node node) {
      node.Add<AnimatedNavPanel>();
      kit::PopupCard(node, {.closable = false});
    });
    AddPopup(app, "Tip", [](Node node) {
      const Node paper = BalloonFrame(node);
      AddFiller<Greeter>(node).label = kit::Body(paper, "Words");
    });
    Start();
    Open("Main", MakeRef<StringPanelContext>("Ciao"));
  }

  void PressBack() {
    Input::PressKey(Key::Back);
    StepSeconds(0.5);
  }

  Handle<Counter> counter;
  Handle<MultiChoice> choice;
};

TEST_F(ScreensTest, AConfirmRunsOnceAndClosesOnlyItsOwnPopup) {
  PromiseResolutionSource<> answer;
  int calls = 0;
  const PromiseFactory action(this, [&] { return ++calls, answer.Promise(); });
  Open(kModalPopup, MakeRef<ModalPopupContext<>>(action, "Leave the club?",
                                                 "You will lose this week's points.", "Leave"));
  Shot("modal_popup");
  Tap(Find("Confirm"));
  Tap(Find("Confirm"));
  EXPECT_EQ(calls, 1);
  std::exchange(answer, {}).Reject(Error("refused"));
  StepSeconds(0.5);
  EXPECT_EQ(Visible(), "Main,ModalPopup");

  Tap(Find("Confirm"));
  PressBack();
  EXPECT_EQ(Visible(), "Main");
  Open("Older");
  answer.Fulfill();
  StepSeconds(0.5);
  EXPECT_EQ(Visible(), "Main,Older");

  Open(kModalPopup, MakeRef<ModalPopupContext<bool>>(nullptr));
  EXPECT_EQ(Find("Description").Get<Text>()->GetText(), "Do you want to go ahead?");
  Tap(Find("Confirm"));
  StepSeconds(0.5);
  EXPECT_EQ(Visible(), "Main");
}

TEST_F(ScreensTest, AnOlderPopupGetsItsParametersAndSwallowsTheBackKey) {
  struct Parameters : RefCounted, INavigationParameters {};
  Open("Older", MakeRef<NavigationParametersWrapper>(MakeRef<Parameters>()));
  const auto older = Scenes::FindComponent<NavPanel>();
  EXPECT_TRUE(older->visible && older->navigationParameters);
  PressBack();
  EXPECT_EQ(Visible(), "Main,Older");
  older->BackFromHere();
  StepSeconds(0.5);
  EXPECT_FALSE(older->visible || older->navigationParameters);
}

TEST_F(ScreensTest, FillersGetTheContextAndItsAbsenceOffersAReload) {
  EXPECT_EQ(Find("Greeting").Get<Text>()->GetText(), "Ciao");
  EXPECT_FALSE(Find("Reload").ActiveSelf());
  Finish(navigator->Open("Main", {.forceUpdateContext = true}));
  EXPECT_EQ(counter->fills, 1);
  EXPECT_TRUE(Find("Reload").ActiveInHierarchy());
  Shot("reload_screen");
}

TEST_F(ScreensTest, ABalloonStaysInViewAndKeepsPointingAtItsTarget) {
  using enum BalloonPanelContext::BalloonAxis;
  const struct {
    Vector2 target, preferred;
    BalloonPanelContext::BalloonAxis axis;
    Vector2 tip;
  } cases[] = {{{-200, 0}, {0.5f, 1}, Horizontal, {-172, 0}},
               {{300, 0}, {0, 0.5f}, Horizontal, {272, 0}},
               {{280, 600}, {0.5f, 0}, Vertical, {280, 572}},
               {{-280, 200}, {0.5f, 0}, Vertical, {-280, 228}}};
  for (const auto& [target, preferred, axis, tip] : cases) {
    Open("Tip", MakeRef<BalloonPanelContext>(
                    Box("Target", target, {10, 10}), preferred, axis, Node(), std::nullopt,
                    MakeRef<StringPanelContext>("Win matches to earn points for your club.")));
    StepSeconds(0.3);
    const Rect balloon = Find("Balloon").WorldRect();
    EXPECT_LT(Distance(Find("Tail").Position().XY(), tip), 0.1f) << target.x;
    EXPECT_TRUE(balloon.x >= -360 && balloon.XMax() <= 360 && balloon.YMax() <= 640) << target.x;
    if (target.x == 300) Shot("balloon");
    PressBack();
    EXPECT_EQ(Visible(), "Main");
  }
}

TEST_F(ScreensTest, AMultiChoiceWrapsAndComesToRestAfterQuickSteps) {
  choice->SetPrevious();
  Step(2);
  choice->SetPrevious();
  StepSeconds(0.3);
  EXPECT_EQ(choice->currentLabel->GetText(), "Normal");
  EXPECT_EQ(choice->currentLabel->GetNode().AnchorMin().x, 0);
  ServiceLocator::LoadingScreen().SetActive(true);
  StepSeconds(0.5);
  Shot("loading_screen");
}

TEST_F(ScreensTest, ShowOnceRemembersEachKeyApart) {
  std::string shown;
  for (const std::string key : {"clubs", "leagues", "clubs"}) {
    const auto once = Spawn<ShowOnce>();
    once->prefsKey = key;
    once->target = once->GetNode().AddChild("Tutorial");
    once->OnShow.Subscribe(this, [&shown, key] { shown += key + " "; });
    once->WaitAndShow();
    Step();
  }
  EXPECT_EQ(shown, "clubs leagues ");
}

}  // namespace
}  // namespace tresk::navigation
