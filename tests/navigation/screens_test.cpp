#include "foundation/services/loading_cover.h"
#include "navigation/back_button/back_button_manager.h"
#include "navigation/balloons/balloon_menu.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/fillers/base_filler.h"
#include "navigation/fillers/modal_popup.h"
#include "navigation/fillers/null_context_handler.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "navigation/transitions/overlay_manager.h"
#include "navigation/tutorials/show_once.h"
#include "navigation/widgets/multi_choice.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/clip.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/canvas/mask.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/render/renderer.h"
#include "support/game/navigation_test.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::navigation {
namespace {

struct Greeter : Component {
  void Fill(Ref<StringPanelContext> context) { label->SetText(context ? context->Data : ""); }

  Handle<Text> label;
};

/// A screen whose context comes when the test says, so that the navigator's own loading screen
/// shows over its coming.
struct HeldContext : AbstractPanelContextProvider {
  ContextPromise GetContext(Ref<IPanelContextProviderArgs>) override { return answer.Promise(); }

  PromiseResolutionSource<Ref<IPanelContext>> answer;
};

/// Counts the presses of the back key that reach it.
struct HeardBack : BaseBackButtonListener {
  void OnBackAction() override { ++presses; }

  int presses = 0;
};

/// Sells at a tap of its popup's Buy, under a call's cover, and closes the popup once the answer
/// has come.
struct Seller : Component {
  void Sell() {
    ++sales;
    SellAndClose().Forget();
  }
  Promise<> SellAndClose() {
    {
      const LoadingCover cover;
      co_await answer.Promise();
    }
    co_await CloseItsPanel(*this);
  }

  PromiseResolutionSource<> answer;
  int sales = 0;
};

/// The same, whose answer opens the next screen in the popup's place.
struct Forwarder : Component {
  void Sell() {
    ++sales;
    SellAndGoOn().Forget();
  }
  Promise<> SellAndGoOn() {
    {
      const LoadingCover cover;
      co_await answer.Promise();
    }
    co_await ServiceLocator::Navigator()->Open("Market");
  }

  PromiseResolutionSource<> answer;
  int sales = 0;
};

/// A controller whose call's answer opens the next screen.
struct LateOpener : Component {
  Promise<> OpenOnceAnswered() {
    co_await answer.Promise();
    co_await ServiceLocator::Navigator()->Open("Market");
  }

  PromiseResolutionSource<> answer;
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
      choice = ui::AddMultiChoice(frame, "Speed", {"Slow", "Normal", "Fast"}, false);
      ui::AddReloadScreen(node, frame.screen);
      // The balance, which an overlay popup lifts over its shade.
      const auto coins = kit::CurrencyChip(frame, "Coins");
      coins->SetText("1,250");
      auto& lifted = coins.node.Add<Canvas>(Sorting{"Over All"});
      lifted.overrideSorting = false;
      node.Add<OverlayManager>().overlays = {{"Coins", {lifted}}};
    });
    AddPopup(app, "Lifting", [](Node node) {
      auto& popup = node.Add<OverlayPopup>();
      popup.overlayManager = Scenes::FindComponent<OverlayManager>();
      popup.panelOverlay = "Coins";
      kit::PopupCard(node, {.title = kit::Literal("Daily bonus"), .closable = false});
    });
    AddPopup(app, "Older", [](Node node) {
      node.Add<AnimatedNavPanel>();
      kit::PopupCard(node, {.closable = false});
    });
    AddScreen(app, "Market",
              [](Node node) { kit::PanelFrame(node, {.title = kit::Literal("Market")}); },
              {.provider = ProviderOf<HeldContext>()});
    AddPopup(app, "Buying", [this](Node node) {
      const auto card = kit::PopupCard(node, {.title = kit::Literal("Season pass")});
      kit::Button(card, "Buy",
                  {.label = kit::Literal("Buy"), .onClick = {this, [this] { ++buys; }}});
    });
    // The same, as an older screen: the navigator drives it through a wrapper.
    AddPopup(app, "OlderBuying", [this](Node node) {
      node.Add<AnimatedNavPanel>();
      const auto card = kit::PopupCard(node, {.title = kit::Literal("Season pass")});
      kit::Button(card, "Buy",
                  {.label = kit::Literal("Buy"), .onClick = {this, [this] { ++buys; }}});
    });
    AddPopup(app, "Selling", [this](Node node) {
      const auto card = kit::PopupCard(node, {.title = kit::Literal("Season pass")});
      seller = node.Add<Seller>();
      kit::Button(card, "Sell",
                  {.label = kit::Literal("Buy"), .onClick = {*seller, &Seller::Sell}});
    });
    AddPopup(app, "Forwarding", [this](Node node) {
      const auto card = kit::PopupCard(node, {.title = kit::Literal("Season pass")});
      forwarder = node.Add<Forwarder>();
      kit::Button(card, "Sell",
                  {.label = kit::Literal("Buy"), .onClick = {*forwarder, &Forwarder::Sell}});
    });
    AddPopup(app, "Tip", [](Node node) {
      const Node paper = ui::BalloonFrame(node);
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
  Handle<Seller> seller;
  Handle<Forwarder> forwarder;
  Handle<MultiChoice> choice;
  int buys = 0;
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

// A popup takes no tap from the first frame of its exit: its button, tapped at every frame of it
// (the close button too), is not heard, whatever closes it, an older screen's as well.
TEST_F(ScreensTest, AButtonTappedAtAnyFrameOfItsPopupsExitIsNotHeard) {
  for (const char* popup : {"Buying", "OlderBuying"}) {
    for (const bool byItsCloseButton : {false, true}) {
      const std::string where = Format("{0}, by its close button: {1}", popup, byItsCloseButton);
      Open(popup);
      const Node buy = Find(popup).FindDescendant("Buy");
      Tap(buy);
      ASSERT_EQ(buys, 1) << where;
      const Node close = Find(popup).FindDescendant("Close");
      if (byItsCloseButton) {
        Tap(close);
      } else {
        navigator->Back().Forget();
      }
      int frames = 0;
      for (; Visible() != "Main" && frames < 60; ++frames) {
        Input::PressPointer(View::WorldToScreen(buy.WorldRect().Center()));
        Step();
        Input::ReleasePointer(View::WorldToScreen(buy.WorldRect().Center()));
        if (frames == 1) Tap(close);
      }
      EXPECT_GT(frames, 2) << where;
      EXPECT_EQ(Visible(), "Main") << where;
      StepSeconds(0.5);
      EXPECT_EQ(Visible(), "Main") << where;
      EXPECT_EQ(buys, 1) << where;
      buys = 0;
    }
    // It takes taps again once it is back.
    Open(popup);
    Tap(Find(popup).FindDescendant("Buy"));
    EXPECT_EQ(buys, 1) << popup;
    Finish(navigator->Back());
    StepSeconds(0.5);
    buys = 0;
  }
}

// A popup whose call is answered while the popup still comes in closes on the answer: from the
// frame after the answer, its button, tapped at every frame, is not heard, though the call's
// cover has gone and the popup's closing waits for its entrance to end.
TEST_F(ScreensTest, APopupAnsweredAsItComesInTakesNoTapOnceItsClosingIsAsked) {
  const Promise<> opened = navigator->Open("Selling");
  Step();
  const Node sell = Find("Selling").FindDescendant("Sell");
  const auto tapSell = [&] {
    Input::PressPointer(View::WorldToScreen(sell.WorldRect().Center()));
    Step();
    Input::ReleasePointer(View::WorldToScreen(sell.WorldRect().Center()));
    Step();
  };
  for (int frame = 0; frame < 30 && seller->sales == 0; ++frame) tapSell();
  ASSERT_EQ(seller->sales, 1);
  ASSERT_EQ(opened.State(), PromiseState::Pending) << "the popup was in before its call ended";
  seller->answer.Fulfill();
  ASSERT_FALSE(LoadingCover::ScreenUp());
  // It is not yet among the visible panels while it comes in.
  const auto shows = [&] { return opened.State() == PromiseState::Pending || Visible() != "Main"; };
  int frames = 0;
  for (; shows() && frames < 60; ++frames) tapSell();
  EXPECT_GT(frames, 2);
  EXPECT_TRUE(Finish(opened));
  StepSeconds(0.5);
  EXPECT_EQ(Visible(), "Main");
  EXPECT_EQ(seller->sales, 1) << "a tap after the answer sold again";
}

// A popup whose call's answer opens the next screen takes no tap from the answer on: the code that
// awaits the call resumes inside the call's end and asks the open, whose navigation starts the
// popup's exit, which holds its taps, in that same frame. The next screen's context, which comes
// later, does not hold the exit back.
TEST_F(ScreensTest, APopupWhoseAnswerOpensTheNextScreenTakesNoTapFromTheAnswerOn) {
  Open("Forwarding");
  const Node sell = Find("Forwarding").FindDescendant("Sell");
  Tap(sell);
  ASSERT_EQ(forwarder->sales, 1);
  const int answered = Clock::FrameCount();
  forwarder->answer.Fulfill();
  EXPECT_FALSE(LoadingCover::ScreenUp());
  EXPECT_TRUE(navigator->IsNavigating()) << "the open is under way in the answer's frame";
  int heard = 0;
  for (int frame = 0; frame < 60 && Visible() != "Market"; ++frame) {
    const int before = forwarder->sales;
    Input::PressPointer(View::WorldToScreen(sell.WorldRect().Center()));
    Step();
    Input::ReleasePointer(View::WorldToScreen(sell.WorldRect().Center()));
    Step();
    if (forwarder->sales != before && heard == 0) heard = Clock::FrameCount() - answered;
    if (frame == 20) Shared<HeldContext>().answer.Fulfill(nullptr);
  }
  EXPECT_EQ(Visible(), "Market");
  EXPECT_EQ(forwarder->sales, 1) << "a tap heard " << heard << " frames after the answer";
  Finish(navigator->Back());
}

// A popup whose call is answered while the popup still comes in, the answer opening the next
// screen: the open waits for the popup's entrance to end, where it was refused and left the popup
// standing, and the popup takes no tap from the answer on.
TEST_F(ScreensTest, APopupAnsweredAsItComesInOpensTheNextScreenOnceInAndTakesNoTapMeanwhile) {
  const Promise<> opened = navigator->Open("Forwarding");
  Step();
  const Node sell = Find("Forwarding").FindDescendant("Sell");
  const auto tapSell = [&] {
    Input::PressPointer(View::WorldToScreen(sell.WorldRect().Center()));
    Step();
    Input::ReleasePointer(View::WorldToScreen(sell.WorldRect().Center()));
    Step();
  };
  for (int frame = 0; frame < 30 && forwarder->sales == 0; ++frame) tapSell();
  ASSERT_EQ(forwarder->sales, 1);
  ASSERT_EQ(opened.State(), PromiseState::Pending) << "the popup was in before its call ended";
  forwarder->answer.Fulfill();
  for (int frame = 0; frame < 60 && Visible() != "Market"; ++frame) {
    tapSell();
    if (frame == 20) Shared<HeldContext>().answer.Fulfill(nullptr);
  }
  EXPECT_EQ(Visible(), "Market");
  EXPECT_EQ(forwarder->sales, 1) << "a tap after the answer sold again";
  EXPECT_FALSE(Logged(LogSeverity::Warning).Any([](const std::string& line) {
    return line.find("another open is already in progress") != std::string::npos;
  })) << "the open was refused";
}

// A controller's call answered while a popup comes in, the answer opening the next screen: the
// open waits for the popup's entrance to end, where it was refused.
TEST_F(ScreensTest, AnOpenAskedByAControllerAsAPopupComesInWaitsForTheEntrance) {
  auto& opener = Scenes::World().AddChild("Controller").Add<LateOpener>();
  const Promise<> going = opener.OpenOnceAnswered();
  const Promise<> opened = navigator->Open("Buying");
  // Into the popup's entrance: it shows, and takes taps.
  const auto shows = [] {
    const Node popup = Find("Buying");
    const Node buy = popup ? popup.FindDescendant("Buy") : Node();
    return buy && buy.ActiveInHierarchy();
  };
  for (int frame = 0; frame < 30 && !shows(); ++frame) Step();
  Step();
  ASSERT_EQ(opened.State(), PromiseState::Pending) << "the popup was in before the answer came";
  opener.answer.Fulfill();
  for (int frame = 0; frame < 60 && Visible() != "Market"; ++frame) {
    Step();
    if (frame == 20) Shared<HeldContext>().answer.Fulfill(nullptr);
  }
  EXPECT_TRUE(Finish(going)) << "the open was refused";
  EXPECT_EQ(Visible(), "Market");
  EXPECT_FALSE(Logged(LogSeverity::Warning).Any([](const std::string& line) {
    return line.find("another open is already in progress") != std::string::npos;
  }));
}

// A call's cover keeps the back key from every screen, from a popup that comes in under it too, at
// every frame of its entrance; once the call has ended, the key closes the popup.
TEST_F(ScreensTest, TheBackKeyGoesNowhereWhileACallsCoverIsUp) {
  Optional<LoadingCover> call;
  call.Emplace();
  const Promise<> opened = navigator->Open(kModalPopup, MakeRef<ModalPopupContext<bool>>(nullptr));
  for (int frame = 0; frame < 40; ++frame) {
    Input::PressKey(Key::Back);
    Step();
  }
  EXPECT_TRUE(Finish(opened));
  PressBack();
  EXPECT_EQ(Visible(), "Main,ModalPopup") << "the key went back under the call's cover";
  call.Reset();
  PressBack();
  EXPECT_EQ(Visible(), "Main");

  // Nor does the navigator's own loading screen let it through, over a screen slow to come in.
  const Promise<> market = navigator->Open("Market");
  StepSeconds(1);
  ASSERT_TRUE(ServiceLocator::LoadingScreen().ActiveSelf());
  // A listener that comes up under it, as a screen's part that shows while it waits, is no way
  // through either, at the frame it comes up as at those after.
  const Node part = Scenes::World().AddChild("Part");
  part.SetActive(false);
  auto& heard = part.Add<HeardBack>();
  for (int frame = 0; frame < 10; ++frame) {
    if (frame == 4) part.SetActive(true);
    Input::PressKey(Key::Back);
    Step();
  }
  Shared<HeldContext>().answer.Fulfill(MakeRef<StringPanelContext>("Open"));
  EXPECT_TRUE(Finish(market));
  StepSeconds(0.5);
  EXPECT_EQ(heard.presses, 0) << "the key reached a listener under the navigator's loading screen";
  EXPECT_EQ(Visible(), "Market") << "the key went back under the navigator's loading screen";
}

TEST_F(ScreensTest, AnOverlayPopupLiftsTheBalanceOverItsShadeWhileItShows) {
  const Node coins = Find("Coins");
  const auto overShade = [&] {
    const auto drawn = VisibleGraphics();
    const int shade = drawn.FindIndex(
        [](const VisibleGraphic& seen) { return seen.graphic->GetNode().Name() == "Dimmer"; });
    const int coin = drawn.FindIndex(
        [&](const VisibleGraphic& seen) { return seen.graphic->GetNode().IsChildOf(coins); });
    return shade >= 0 && coin > shade;
  };
  Open("Lifting");
  StepSeconds(0.5);
  EXPECT_TRUE(overShade());
  Shot("overlay_popup");
  Finish(navigator->Back());
  StepSeconds(0.5);
  EXPECT_FALSE(coins.Get<Canvas>()->overrideSorting);
  Open("Older");
  EXPECT_FALSE(overShade());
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

// One part of the paper: rounded at its outer end, cut flat where it meets the other.
void PaperHalf(const Node& part, bool upper) {
  constexpr float kCut = 60;
  part.Add<RectMask>();
  const Node paper = part.AddChild("Paper").Stretch();
  paper.SetOffsets({0, upper ? -kCut : 0}, {0, upper ? 0 : kCut});
  paper.Add<Image>("ui/kit/paper");
}

// The older menu, built as a screen would build it: paper in two parts that meet at the pointer.
Handle<BalloonMenuController> BuildBalloonMenu(Node parent, Node viewport) {
  const Node node = parent.AddChild("Menu").Place(anchor::kCenter, {}, {300, 220});
  kit::SetSurface(node, kit::Surface::Paper);
  auto& menu = node.Add<BalloonMenu>();
  menu.viewport = viewport;
  menu.positionOffset = {kit::kTight, 0};
  auto& paper = node.AddChild("Paper").Add<VerticalBalloon>();
  paper.top = paper.GetNode().AddChild("Top");
  paper.bottom = paper.GetNode().AddChild("Bottom");
  PaperHalf(paper.top, true);
  PaperHalf(paper.bottom, false);
  paper.SetAnchor(0.5f);
  kit::Body(node, "Words", kit::Literal("Settings, friends and the rules of the game."))
      .Fill(Insets::All(kit::kWide));
  // The rails run where the pointer's tip goes, so its base just meets the paper.
  constexpr float kReach = 21;
  menu.leftPointerRail = node.AddChild("LeftRail").Place(anchor::kLeft, {-kReach, 0}, {0, 160});
  menu.rightPointerRail = node.AddChild("RightRail").Place(anchor::kRight, {kReach, 0}, {0, 160});
  // Its pivot is the tip. Mirrored on the left rail, so the tail turns on a child of its own.
  menu.pointer = menu.rightPointerRail.AddChild("Pointer").Place(anchor::kCenter, {}, {22, 36});
  menu.pointer.SetPivot(anchor::kRight);
  kit::Picture(menu.pointer, "Tail", "ui/kit/balloon_tail").node.SetLocalRotation(90);
  auto& controller = node.AddChild("Controller").Add<BalloonMenuController>();
  controller.menu = menu;
  node.SetActive(false);
  return controller;
}

TEST_F(ScreensTest, ABalloonMenuOpensBesideItsTargetAndStaysInView) {
  const Node view = Box("View", {}, {720, 1280});
  const auto controller = BuildBalloonMenu(view, view);
  std::string heard;
  controller->onOpen.Subscribe(this, [&] { heard += "open "; });
  controller->onClose.Subscribe(this, [&] { heard += "close "; });
  const struct {
    Vector2 target;
    bool left, up;
  } cases[] = {{{-200, 0}, false, false}, {{250, 300}, false, false}, {{-100, -600}, true, false}};
  for (const auto& [target, left, up] : cases) {
    controller->left = left;
    controller->up = up;
    controller->Toggle(Box("Target", target, {20, 20}, view));
    StepSeconds(0.1);
    const Rect menu = controller->menu->GetNode().WorldRect();
    EXPECT_TRUE(view.WorldRect().Intersection(menu) == menu) << target.x;
    // The tip stops short of the target by the menu's offset.
    EXPECT_NEAR(Distance(controller->menu->pointer.Position().XY(), target), kit::kTight, 0.1f)
        << target.x;
    Shot(Format("balloon_menu_{0}", target.x));
    controller->Toggle();
  }
  EXPECT_EQ(heard, "open close open close open close ");
}

// A menu or a dropdown's list open over a screen closes at the back key, which only then goes
// back from the screen.
TEST_F(ScreensTest, TheBackKeyClosesAnOpenMenuOrListBeforeItLeavesTheScreen) {
  const Promise<> opened = navigator->Open(kModalPopup, MakeRef<ModalPopupContext<bool>>(nullptr));
  StepSeconds(0.5);
  ASSERT_TRUE(Finish(opened));
  const Node popup = Find(kModalPopup);
  const auto controller = BuildBalloonMenu(popup, popup);
  // On the popup's screen, whose canvas the list is drawn over.
  const Node screen = popup.GetInChildren<Canvas>()->GetNode();
  const auto dropdown = kit::Dropdown(screen, "Level", {.options = {"Trace", "Debug"}, .value = 1});
  Step();
  for (int opening = 0; opening < 2; ++opening) {
    controller->Toggle(Box("Target", {}, {20, 20}, popup));
    Step();
    ASSERT_TRUE(controller->Open());
    PressBack();
    EXPECT_FALSE(controller->Open()) << "opening " << opening;
    EXPECT_EQ(Visible(), "Main,ModalPopup") << "opening " << opening;
  }
  dropdown->Open();
  Step();
  ASSERT_TRUE(dropdown->IsOpen());
  PressBack();
  EXPECT_FALSE(dropdown->IsOpen());
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(Visible(), "Main,ModalPopup");
  PressBack();
  EXPECT_EQ(Visible(), "Main");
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

/// Red, and counts how often it is drawn.
struct CountedSprite final : Sprite {
  CountedSprite() : Sprite("counted", {40, 40}) {}
  Bitmap Rasterize(int width, int height) const override {
    ++drawn;
    return {width, height, Color::Hex(0xFF0000)};
  }
  mutable int drawn = 0;
};

using ComingInTest = NavigationTest;

// The screen that comes in is built while the one that it replaces leaves, and its pictures are
// drawn meanwhile: they are there when it enters, and its first frame draws none of them.
TEST_F(ComingInTest, AScreensPicturesAreDrawnWhileTheOneThatItReplacesLeaves) {
  const auto counted = MakeRef<CountedSprite>();
  int drawnWhenEntering = -1;
  AddScreen(app, "Leaving", [](Node node) { kit::PanelFrame(node, {.title = kit::Literal("A")}); });
  AddScreen(app, "Coming", [&, counted](Node node) {
    const auto frame = kit::PanelFrame(node, {.title = kit::Literal("B")});
    frame.screen.AddChild("Picture").Stretch().Add<Image>(counted);
    PanelOf(node).OnEnter.Subscribe(this, [&] { drawnWhenEntering = counted->drawn; });
  });
  Start();
  Open("Leaving");
  Renderer::DrawFrame();
  const Promise<> coming = navigator->Open("Coming");
  EXPECT_TRUE(StepUntil([&] {
    Renderer::DrawFrame();
    return coming.State() != PromiseState::Pending;
  }));
  EXPECT_EQ(drawnWhenEntering, 1);
  EXPECT_EQ(counted->drawn, 1);
}

/// Red, and notes each size it is drawn at, in pixels, and whether it was drawn aside.
struct MeasuredSprite final : Sprite {
  MeasuredSprite() : Sprite("measured", {40, 40}) {}
  bool IsScalable() const override { return true; }
  Bitmap Rasterize(int width, int height) const override {
    sizes.emplace_back(width, height);
    return {width, height, Color::Hex(0xFF0000)};
  }
  mutable std::vector<std::pair<int, int>> sizes;
};

// A popup that pops in from smaller, as it did when it last left, is drawn ahead at the size at
// which it stands once it is in: its picture is drawn once, at that size, which its entrance shows
// scaled, however often it opens.
TEST_F(ComingInTest, APopupThatPopsInHasItsPicturesDrawnOnceAtTheSizeItRestsAt) {
  const auto measured = MakeRef<MeasuredSprite>();
  AddScreen(app, "Below", [](Node node) { kit::PanelFrame(node, {.title = kit::Literal("A")}); });
  AddPopup(app, "Popping", [measured](Node node) {
    const auto card = kit::PopupCard(node, {.closable = false});
    kit::Area(card, "Picture", {120, 80}).Add<Image>(measured);
  });
  Start();
  Open("Below");
  Renderer::DrawFrame();
  for (int opening = 0; opening < 2; ++opening) {
    const Promise<> opened = navigator->Open("Popping");
    EXPECT_TRUE(StepUntil([&] {
      Renderer::DrawFrame();
      return opened.State() != PromiseState::Pending;
    }));
    EXPECT_FALSE(Find("Picture").GetInParent<Animator>()->IsInTransition());
    Step();
    Renderer::DrawFrame();
    EXPECT_EQ(measured->sizes.size(), 1u) << "opening " << opening;
    Finish(navigator->Back());
    Renderer::DrawFrame();
  }
  EXPECT_EQ(measured->sizes.size(), 1u);
}

// An entrance or exit whose animator is paused ends at once, as one whose animator is off does,
// and leaves the navigator free.
TEST_F(ComingInTest, APausedFrameNeitherHoldsItsEntranceNorItsExit) {
  AddScreen(app, "Paused", [](Node node) {
    kit::PanelFrame(node, {.title = kit::Literal("A")});
    node.Get<Animator>()->speed = 0;
  });
  AddScreen(app, "Next", [](Node node) { kit::PanelFrame(node, {.title = kit::Literal("B")}); });
  Start();
  Open("Paused");
  Open("Next");
  EXPECT_FALSE(navigator->IsNavigating());
  EXPECT_EQ(Visible(), "Next");
}

// An entrance or exit whose animator never comes to rest, sent back to its start in every frame or
// standing still, ends all the same a few seconds past its clip's length, and says once what held
// it: the navigator is free for the next screen.
TEST_F(ComingInTest, AnEntranceOrExitWhoseAnimatorNeverRestsEndsAndSaysWhatHeldIt) {
  Handle<Animator> restarted;
  AddScreen(app, "Restarted", [&](Node node) {
    kit::PanelFrame(node, {.title = kit::Literal("A")});
    restarted = node.Get<Animator>();
  });
  // Its way out stands still, as an animator that is never advanced.
  AddScreen(app, "Stalled", [](Node node) {
    const Node screen = kit::PanelFrame(node, {.title = kit::Literal("B")}).screen;
    Clip enter{anim::Active(true).Of(screen), anim::Alpha(0).To(1, 0.2f).Of(screen)};
    Clip leave{anim::Alpha().To(0, 0.2f).Of(screen),
               anim::Active(true).Set(false, 0.2f).Of(screen)};
    node.Get<Animator>()->SetController(
        AnimatorController().Bool("Visible", false).Switch("Visible", enter, leave).Speed(0));
  });
  AddScreen(app, "Next", [](Node node) { kit::PanelFrame(node, {.title = kit::Literal("C")}); });
  Start();
  const auto warned = [this](std::string_view state) {
    return Logged(LogSeverity::Warning).Where([state](const std::string& line) {
      return line.find("has not come to rest") != std::string::npos &&
             line.find("state " + std::string(state)) != std::string::npos;
    });
  };

  const Promise<> entered = navigator->Open("Restarted");
  for (int frame = 0; frame < 60 && entered.State() == PromiseState::Pending; ++frame) {
    if (restarted) restarted->Play("VisibleOn");
    StepSeconds(1.0 / 60);
  }
  EXPECT_EQ(entered.State(), PromiseState::Pending) << "held past its clip's length";
  // A frame that the device's clock jumped days into counts as one long frame, not as those days.
  restarted->Play("VisibleOn");
  RunFrame(410'007);
  EXPECT_EQ(entered.State(), PromiseState::Pending) << "ended by a jump of the clock";
  EXPECT_EQ(warned("VisibleOn").Count(), 0) << Join("\n", Logged(LogSeverity::Warning));
  for (int frame = 0; frame < 30 * 60 && entered.State() == PromiseState::Pending; ++frame) {
    restarted->Play("VisibleOn");
    StepSeconds(1.0 / 60);
  }
  EXPECT_EQ(entered.State(), PromiseState::Fulfilled);
  EXPECT_EQ(warned("VisibleOn").Count(), 1) << Join("\n", Logged(LogSeverity::Warning));
  EXPECT_EQ(Visible(), "Restarted");

  Open("Stalled");
  Open("Next");
  EXPECT_FALSE(navigator->IsNavigating());
  EXPECT_EQ(Visible(), "Next");
  EXPECT_EQ(warned("VisibleOff").Count(), 1) << Join("\n", Logged(LogSeverity::Warning));
}

/// Counts while its screen shows, and writes down what it hears.
struct Ticker : Component {
  void OnEnable() override { heard.Add("enable"); }
  void OnDisable() override { heard.Add("disable"); }
  void Fill() {
    heard.Add("fill");
    StartRoutine(Count());
  }
  Routine Count() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }

  List<std::string> heard;
  int ticks = 0;
};

using LeftScreenTest = NavigationTest;

// A screen that another full screen replaces stops what it runs and hears it, and hears that it
// comes back before it is filled again. A popup over it leaves it running.
TEST_F(LeftScreenTest, AScreenThatIsLeftStopsItsRoutinesUntilItComesBack) {
  Handle<Ticker> ticker;
  AddScreen(app, "First", [&](Node node) {
    kit::PanelFrame(node, {.title = kit::Literal("First")});
    ticker = AddFiller<Ticker>(node);
  });
  AddScreen(app, "Second", [](Node node) { kit::PanelFrame(node, {.title = kit::Literal("B")}); });
  AddPopup(app, "Over", [](Node node) { kit::PopupCard(node, {.closable = false}); });
  Start();
  Open("First");
  EXPECT_EQ(Join(",", ticker->heard), "enable,fill");
  Open("Over");
  int ticks = ticker->ticks;
  StepSeconds(0.5);
  EXPECT_GT(ticker->ticks, ticks) << "under a popup";
  Finish(navigator->Back());
  Open("Second");
  EXPECT_EQ(Visible(), "Second");
  EXPECT_EQ(Join(",", ticker->heard), "enable,fill,disable");
  ticks = ticker->ticks;
  StepSeconds(0.5);
  EXPECT_EQ(ticker->ticks, ticks) << "left";
  Finish(navigator->Back());
  EXPECT_EQ(Visible(), "First");
  EXPECT_EQ(Join(",", ticker->heard), "enable,fill,disable,enable,fill");
  StepSeconds(0.5);
  EXPECT_GT(ticker->ticks, ticks) << "back";
}

}  // namespace
}  // namespace tresk::navigation
