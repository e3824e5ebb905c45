#include "foundation/services/loading_cover.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/legacy/nav_panel.h"
#include "navigation/panels/multi_panel.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/base/random.h"
#include "platform/engine/driver/screen_reader.h"
#include "support/game/navigation_test.h"
#include "ui/kit/kit.h"

namespace tresk::navigation {
namespace {

void Bare(Node node) { ShowWithoutAnimation(node, node.AddChild("Content")); }

struct Scripted : AbstractPanelContextProvider {
  ContextPromise GetContext(Ref<IPanelContextProviderArgs>) override { return answer(); }

  std::function<ContextPromise()> answer;
};

struct BrokenConfig : RefCounted, INavigationConfig {
  Promise<float> NavigationTimeout() override { throw Error("offline"); }
  bool IsHomeModeLegacy() override { return false; }
  Promise<UpdatingCachingPanelConfig> UpdatingCachingConfig(std::string) override { throw Error(); }
  Optional<AuthoritiesConfig> Authorities() override { return {}; }
};

class NavigatorTest : public NavigationTest {
 public:
  NavigatorTest() {
    for (const char* id : {"A", "B", "C"}) AddScreen(app, id, Traced());
    AddStackable(app, "Sheet", Traced(), {.groups = {"no_ads"}, .trackHistory = true});
    AddStackable(app, "Owned", Traced(), {.owner = "B"});
    for (const char* id : {"P", "Q"}) AddPopup(app, id, Traced());
    AddScreen(app, "Broken", [](Node) { throw Error("cannot build"); });
  }

  Template Traced() {
    return [this](Node node) {
      Bare(node);
      Panel& panel = PanelOf(node);
      const std::string id = node.Name();
      panel.OnEnter.Subscribe(this, [this, id] { trace += "+" + id + " "; });
      panel.OnExit.Subscribe(this, [this, id] { trace += "-" + id + " "; });
      panel.OnFocus.Subscribe(this, [this, id](bool own) { trace += own ? "" : "^" + id + " "; });
      panel.OnUnfocus.Subscribe(this, [this, id](bool own) { trace += own ? "" : "_" + id + " "; });
    };
  }
  std::string TraceOf(const std::function<Promise<>()>& request) {
    trace.clear();
    EXPECT_TRUE(Finish(request()));
    return trace;
  }
  void TakeErrors(std::string_view text) {
    while (TakeError(text)) continue;
  }

  std::string trace;
};

TEST_F(NavigatorTest, PanelsStackReplaceEachOtherAndComeBack) {
  Start();
  const struct {
    std::string request, trace, visible;
  } steps[] = {{"A", "+A ", "A"},
               {"A", "", "A"},
               {"Sheet", "_A +Sheet ", "A,Sheet"},
               {"P", "_Sheet +P ", "A,Sheet,P"},
               {"Q", "-P +Q ", "A,Sheet,Q"},
               {"Owned", "-Q -Sheet -A +B _B +Owned ", "B,Owned"},
               {"back", "-Owned ^B ", "B"},
               {"back", "-B +A _A +Sheet ", "A,Sheet"},
               {"A", "-Sheet ^A ", "A"},
               {"back", "", "A"}};
  for (const auto& step : steps) {
    EXPECT_EQ(TraceOf([&] {
                return step.request == "back" ? navigator->Back() : navigator->Open(step.request);
              }),
              step.trace);
    EXPECT_EQ(Visible(), step.visible);
    EXPECT_EQ(navigator->PanelGroupIsActive("no_ads"), navigator->IsOpen("Sheet"));
  }
  EXPECT_TRUE(navigator->WasVisited("Sheet", 1));
  EXPECT_FALSE(navigator->WasVisited("B", 1));
}

// A tap made while its screen is still coming in is kept until the screen is in.
TEST_F(NavigatorTest, ABackTapWhileThePopupComesInIsKept) {
  Start();
  ASSERT_TRUE(Finish(navigator->Open("A")));
  navigator->Open("P").Forget();
  ASSERT_TRUE(
      StepUntil([&] { return navigator->IsNavigating() && navigator->CurrentPanel == "P"; }, 5));
  GoesBack()();
  EXPECT_TRUE(StepUntil([&] { return !navigator->IsNavigating() && Visible() == "A"; }, 5))
      << Visible();
}

// A popup that closes itself while a navigation runs, as when its answer meets a back press, waits
// for that navigation and goes only if it is still on top: it closes once, and nothing is refused.
TEST_F(NavigatorTest, APopupClosingItselfDuringANavigationClosesOnceAndIsNotRefused) {
  const struct {
    std::string during, visible;
  } cases[] = {{"back", "A,Sheet"}, {"P", "A,Sheet"}, {"Q", "A,Sheet,Q"}};
  Start();
  for (const auto& each : cases) {
    Open("A");
    Open("Sheet");
    if (each.during != "P") Open("P");
    const Promise<> running =
        each.during == "back" ? navigator->Back() : navigator->Open(each.during);
    ASSERT_TRUE(
        StepUntil([&] { return navigator->IsNavigating() && navigator->CurrentPanel == "P"; }, 5))
        << each.during;
    const Promise<> closing = navigator->BackFrom("P");
    EXPECT_TRUE(Finish(running)) << each.during;
    EXPECT_TRUE(Finish(closing)) << each.during << ": " << closing.RejectedReason().Message();
    Step(2);
    EXPECT_EQ(Visible(), each.visible) << each.during;
  }
}

// A part of a popup that closes it once its answer comes: while the popup still comes in, it closes
// once the popup is in; during a back press or another navigation it waits for that, and closes
// only the popup, if it is still on top; once the popup has gone it closes nothing.
TEST_F(NavigatorTest, APopupThatClosesItselfClosesOnlyItselfWhateverRunsMeanwhile) {
  struct Part : Component {};
  const struct {
    std::string during, visible;
  } cases[] = {{"entrance", "A,Sheet"},
               {"nothing", "A,Sheet"},
               {"back", "A,Sheet"},
               {"gone", "A,Sheet"},
               {"Q", "A,Sheet,Q"}};
  Start();
  for (const auto& each : cases) {
    Open("A");
    Open("Sheet");
    Promise<> running = navigator->Open("P");
    if (each.during != "entrance") {
      EXPECT_TRUE(Finish(running));
      if (each.during == "back" || each.during == "gone") running = navigator->Back();
      if (each.during == "Q") running = navigator->Open("Q");
    }
    if (each.during == "gone") EXPECT_TRUE(Finish(running));
    const bool settled = each.during == "gone" || each.during == "nothing";
    ASSERT_TRUE(StepUntil(
        [&] { return settled || (navigator->IsNavigating() && navigator->CurrentPanel == "P"); },
        5))
        << each.during;
    const Node content = Find("P").FindDescendant("Content");
    ASSERT_TRUE(content && content.GetInParent<Panel>()) << content.Path();
    const Promise<> closing = CloseItsPanel(content.GetOrAdd<Part>());
    EXPECT_TRUE(Finish(running)) << each.during;
    EXPECT_TRUE(Finish(closing)) << each.during << ": " << closing.RejectedReason().Message();
    Step(2);
    EXPECT_EQ(Visible(), each.visible) << each.during;
  }
}

// A screen built anew is on top: what covered the old one goes, and back leaves the new one.
TEST_F(NavigatorTest, AScreenReloadedUnderAPopupClosesThePopup) {
  Start();
  Open("B");
  Open("A");
  Open("P");
  EXPECT_EQ(TraceOf([&] { return navigator->Open("A", {.reloadScene = true}); }), "-P +A ");
  EXPECT_EQ(Visible(), "A");
  EXPECT_EQ(navigator->CurrentPanel, "A");
  EXPECT_EQ(TraceOf([&] { return navigator->Back(); }), "-A +B ");
}

TEST_F(NavigatorTest, ChainedRequestsRunInOrderAndFailTogether) {
  Start();
  const NavigationArgs chained{.chainNavigation = true};
  const auto first = navigator->Open("A");
  EXPECT_EQ(navigator->Open("B").RejectedReason().Message(), "Another open is already in progress");
  navigator->Open("B").Forget();  // a tap meanwhile: refused, and no fault to log
  navigator->Open("Owned", chained);
  navigator->Open("P", chained);
  Finish(first);
  EXPECT_TRUE(Finish(navigator->Open("Q", chained)));
  EXPECT_EQ(trace, "+A -A +B _B +Owned _Owned +P -P +Q ");

  navigator->Open("Broken");
  const auto behind = navigator->Open("C", chained);
  EXPECT_FALSE(Finish(behind));
  EXPECT_EQ(behind.RejectedReason().Message(), "cannot build");
  EXPECT_EQ(Visible(), "B");
  EXPECT_EQ(navigator->HistoryStack(), List<std::string>{"A"});
  TakeErrors("cannot build");
}

TEST_F(NavigatorTest, TransitionsNameTheOriginFirst) {
  Start();
  std::string heard;
  const auto hear = [&](std::string from, std::string to, TransitionType type) {
    heard += Format("{0}>{1}:{2} ", from, to, static_cast<int>(type));
  };
  for (int type = 0; type < 6; ++type) {
    navigator->AddPanelTransitionEvent("A", TransitionType(type), {this, hear});
  }
  Open("A");
  Open("B");
  navigator->RemovePanelTransitionEvent("A", TransitionType::TRANSITION_TO, this);
  Open("A");
  EXPECT_EQ(heard, "EMPTY>A:0 EMPTY>A:1 EMPTY>A:2 A>B:3 A>B:4 A>B:5 B>A:0 B>A:2 ");
}

TEST_F(NavigatorTest, ACheckpointLeadsBackOnceAndOldScenesAreUnloaded) {
  Start();
  navigator->sceneCacheSize = 2;
  Open("A");
  Finish(navigator->Open("B", {.saveBaseCheckpoint = "Here"}));
  Open("C");
  Step(3);
  EXPECT_FALSE(Scenes::Find("A"));
  EXPECT_TRUE(Scenes::Find("B"));
  Finish(navigator->OpenCheckpoint("Here", "B"));
  EXPECT_EQ(Visible(), "A");
  Finish(navigator->OpenCheckpoint("Here", "B"));
  EXPECT_EQ(Visible(), "B");
}

// A screen's end unloads the oldest scenes, a frame each; a popup whose scene is loaded, opened
// as that screen ends, begins its entrance in that frame all the same, and keeps its scene.
TEST_F(NavigatorTest, APopupWhoseSceneIsLoadedComesInAtOnceWhileOldScenesUnload) {
  Start();
  navigator->sceneCacheSize = 1;
  Open("A");
  Open("B");
  ASSERT_TRUE(Finish(navigator->LoadScene("P")));
  int64_t ended = -1, entered = -2;
  navigator->AddPanelTransitionEvent("C", TransitionType::END_TRANSITION_TO,
                                     {this, [this, &ended] {
                                        ended = Clock::FrameCount();
                                        navigator->Open("P", {.chainNavigation = true});
                                      }});
  // Its entrance begins once its scene is there.
  navigator->AddPanelTransitionEvent("P", TransitionType::TRANSITION_TO,
                                     {this, [&entered] { entered = Clock::FrameCount(); }});
  Open("C");
  ASSERT_TRUE(StepUntil([this] { return navigator->IsOpen("P"); }));
  EXPECT_EQ(entered, ended);
  Step(3);
  EXPECT_EQ(Visible(), "C,P");
  EXPECT_FALSE(Scenes::Find("A"));
  EXPECT_TRUE(Scenes::Find("P"));
}

// A call's cover is lifted by the call alone: not by a popup's entrance that it was tapped during,
// nor by another cover that ends first, nor by a navigation that begins while it is on its way (a
// popup chained at a screen's focus): no tap reaches the screen under a call on its way, to send it
// again. The navigation that its answer opens, handed the cover, comes in uncovered.
TEST_F(NavigatorTest, ACallsCoverStaysUpUntilTheCallEnds) {
  Start();
  Open("A");
  const auto shown = [] { return ServiceLocator::LoadingScreen().ActiveSelf(); };
  const Promise<> coming = navigator->Open("P");
  ASSERT_TRUE(
      StepUntil([&] { return navigator->IsNavigating() && navigator->CurrentPanel == "P"; }, 5));
  Optional<LoadingCover> call;
  call.Emplace();
  EXPECT_TRUE(Finish(coming));
  Step(2);
  EXPECT_TRUE(shown()) << "the popup's entrance lifted the cover of a call on its way";
  {
    const LoadingCover other;
  }
  EXPECT_TRUE(shown()) << "another cover's end lifted it";
  Open("Q");
  Open("B");
  EXPECT_TRUE(shown()) << "a navigation begun while the call is on its way lifted it";
  call.Reset();
  EXPECT_FALSE(shown());

  call.Emplace();
  EXPECT_TRUE(Finish(navigator->Open("C", {.liftsCover = call->HandOver()})));
  EXPECT_FALSE(shown()) << "the screen that the answer opens came in covered";
  call.Reset();
  EXPECT_FALSE(shown());
}

// A button's call shows its wait on the button and no spinner over the screen, the calls that it
// makes meanwhile showing none either, while a clear screen takes the taps; a button with no wait,
// or out of sight as the cover shows, has the screen's spinner.
TEST_F(NavigatorTest, AButtonsCallShowsItsWaitOnTheButton) {
  Start();
  Open("A");
  const Node place = Scenes::World().AddChild("Place");
  const auto button = kit::Button(place, "Buy", {.label = kit::Literal("Buy")});
  kit::WaitsOn(button);
  const auto bare = kit::Button(place, "Bare", {.label = kit::Literal("Bare")});
  const Node wait = button.node.Find("Wait");
  ASSERT_TRUE(wait);
  const auto spinner = [] { return ServiceLocator::LoadingScreen().ActiveSelf(); };
  const auto clear = [] { return ServiceLocator::LoadingScreenEmpty().ActiveSelf(); };
  EXPECT_FALSE(wait.ActiveSelf());
  {
    const auto cover = LoadingCover::On(button.node);
    EXPECT_TRUE(wait.ActiveSelf());
    EXPECT_TRUE(clear());
    EXPECT_FALSE(spinner());
    {
      const LoadingCover inner;
      EXPECT_FALSE(spinner()) << "a call that the button's call makes shows a spinner of its own";
      EXPECT_TRUE(clear());
    }
    EXPECT_TRUE(LoadingCover::ScreenUp());
  }
  EXPECT_FALSE(wait.ActiveSelf());
  EXPECT_FALSE(clear());
  EXPECT_FALSE(LoadingCover::ScreenUp());

  // Two covers on one button show its wait until both have gone; a wait that goes from sight
  // with its screen has the screen's spinner in its place until it comes back.
  {
    const auto second = LoadingCover::On(button.node);
    {
      const auto again = LoadingCover::On(button.node);
    }
    EXPECT_TRUE(wait.ActiveSelf()) << "the other cover's end hid the wait";
    place.SetActive(false);
    EXPECT_TRUE(spinner()) << "a wait out of sight, and no spinner";
    place.SetActive(true);
    EXPECT_FALSE(spinner());
    EXPECT_TRUE(wait.ActiveInHierarchy());
  }
  EXPECT_FALSE(wait.ActiveSelf());
  EXPECT_FALSE(LoadingCover::ScreenUp());

  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "out of sight" : "with no wait");
    place.SetActive(!hidden);
    {
      const auto cover = LoadingCover::On(hidden ? button.node : bare.node);
      EXPECT_TRUE(spinner());
      EXPECT_FALSE(wait.ActiveSelf());
    }
    EXPECT_FALSE(spinner());
    place.SetActive(true);
  }
}

// A screen stays on under a popup that opens over it, as an invitation's does over the store
// while a card's purchase is on its way: the card's wait, out of sight under the popup, has the
// screen's spinner in its place until the popup has gone.
TEST_F(NavigatorTest, AButtonsWaitUnderAPopupOpenedOverItsScreenHasTheSpinnerInItsPlace) {
  Start();
  Open("A");
  const auto button =
      kit::Button(Find("A").FindDescendant("Content"), "Buy", {.label = kit::Literal("Buy")});
  kit::WaitsOn(button);
  const Node wait = button.node.Find("Wait");
  const auto spinner = [] { return ServiceLocator::LoadingScreen().ActiveSelf(); };
  const auto cover = LoadingCover::On(button.node);
  ASSERT_TRUE(wait.ActiveSelf());
  EXPECT_FALSE(spinner());
  Open("P");
  ASSERT_TRUE(button.node.ActiveInHierarchy()) << "the screen went under the popup";
  EXPECT_TRUE(spinner()) << "the wait under the popup, and no spinner over it";
  // The next popup takes its place over the screen; a call that the button asks for meanwhile
  // shows the spinner too, and goes with its end.
  Open("Q");
  EXPECT_TRUE(spinner());
  {
    const auto again = LoadingCover::On(button.node);
    EXPECT_TRUE(spinner());
  }
  EXPECT_TRUE(Finish(navigator->Back()));
  EXPECT_EQ(Visible(), "A");
  EXPECT_FALSE(spinner()) << "the spinner over the screen once the popup has gone";
  EXPECT_TRUE(wait.ActiveInHierarchy());
  cover.Lift();
  EXPECT_FALSE(wait.ActiveSelf());
  // A call that the button asks for while the popup stands over its screen.
  Open("P");
  {
    const auto under = LoadingCover::On(button.node);
    EXPECT_TRUE(spinner());
  }
  EXPECT_FALSE(LoadingCover::ScreenUp()) << "a cover left counted";
}

TEST_F(NavigatorTest, AStalledContextIsNoContextEvenWithoutTheRemoteTimeout) {
  const PromiseResolutionSource<Ref<IPanelContext>> never;
  Shared<Scripted>().answer = [&] { return never.Promise(); };
  AddScreen(app, "Slow", Traced(), {.provider = ProviderOf<Scripted>()});
  Start();
  RootContainer().Bind<INavigationConfig>(MakeRef<BrokenConfig>());
  const auto opened = navigator->Open("Slow", {.navigationTimeout = 2});
  StepSeconds(1.5);
  EXPECT_TRUE(ServiceLocator::LoadingScreen().ActiveSelf());
  StepSeconds(1);
  EXPECT_EQ(opened.State(), PromiseState::Fulfilled);
  EXPECT_FALSE(ServiceLocator::LoadingScreen().ActiveSelf());
}

TEST_F(NavigatorTest, AFailedPreloadRejectsThoseWhoWait) {
  AddPreloadedScene(app, "Broken");
  Start();
  EXPECT_FALSE(Finish(navigator->Open("A")));
  EXPECT_FALSE(Finish(navigator->WaitForPreload("Broken", true)));
  EXPECT_TRUE(Finish(navigator->Open("A", {.dontWaitForPreload = true})));
  TakeErrors("cannot build");
}

TEST_F(NavigatorTest, AMultiPanelOpensAgainAfterItsInnerPanelHasFailed) {
  AddScreen(app, "Multi", [](Node node) {
    auto& multi = node.Add<MultiPanel>();
    Bare(node.AddChild("Good"));
    multi.managedPanels = {PanelOf(node.Find("Good")), PanelOf(node.AddChild("Frameless"))};
  });
  Start();
  EXPECT_FALSE(Finish(navigator->Open("Multi", MakeRef<MultiPanelContext>("Frameless"))));
  EXPECT_TRUE(TakeError("no frame"));
  Open("Multi", MakeRef<MultiPanelContext>("Good"));
}

// A screen under a popup takes its new context where it stands, another page of a multi-panel
// too, without closing the popup, which stays on top with the focus; alone on top it re-enters as
// usual.
TEST_F(NavigatorTest, AScreenUnderAPopupIsRefreshedInPlaceAndThePopupStays) {
  AddScreen(app, "Multi", [this](Node node) {
    auto& multi = node.Add<MultiPanel>();
    for (const char* page : {"One", "Two"}) {
      Traced()(node.AddChild(page));
      multi.managedPanels.Add(PanelOf(node.Find(page)));
    }
  });
  Start();
  Open("Multi", MakeRef<MultiPanelContext>("One"));
  Open("P");
  const auto refresh = [&](const char* page, NavigationArgs args) {
    args.keepPanelsAbove = true;
    return TraceOf(
        [&] { return navigator->Open("Multi", MakeRef<MultiPanelContext>(page), args); });
  };
  EXPECT_EQ(refresh("Two", {.forceReenterPanel = true}), "-One +Two _Two ");
  EXPECT_EQ(Visible(), "Multi,P");
  EXPECT_EQ(navigator->CurrentPanel, "P") << "the popup is still the current panel";
  EXPECT_EQ(refresh("Two", {.forceUpdateContext = true}), "");
  EXPECT_EQ(Visible(), "Multi,P");
  // Back closes the popup over the new page, which it focuses.
  EXPECT_EQ(TraceOf([&] { return navigator->Back(); }), "-P ^Two ");
  EXPECT_EQ(refresh("One", {.forceReenterPanel = true}), "-Two +One ");
  EXPECT_EQ(Visible(), "Multi");
}

// A screen whose entrance or exit waits, while the test holds it, for a result that the test
// gives, or abandons.
struct HeldTransitions : AbstractTransitionProvider {
  Promise<> EnterTransition(NavigationArgs) override { return Held(entrance); }
  Promise<> ExitTransition(NavigationArgs) override { return Held(exit); }

  static Promise<> Held(Optional<PromiseResolutionSource<>>* result) {
    return result && *result ? (*result)->Promise() : Promise<>::Fulfilled();
  }

  Optional<PromiseResolutionSource<>>* entrance = nullptr;
  Optional<PromiseResolutionSource<>>* exit = nullptr;
};

/// Adds the screen `name`, whose entrance or exit the test holds through the results given.
void AddHeldScreen(AppBuilder& app, const std::string& name,
                   Optional<PromiseResolutionSource<>>* entrance,
                   Optional<PromiseResolutionSource<>>* exit) {
  AddScreen(app, name, [=](Node node) {
    auto& held = node.Add<HeldTransitions>();
    held.entrance = entrance;
    held.exit = exit;
    node.GetOrAdd<Panel>().transitionAnimator = held;
  });
}

TEST_F(NavigatorTest, AStepThatHoldsTheLockIsToldAndOneWhoseResultIsAbandonedGivesItBack) {
  Optional<PromiseResolutionSource<>> exit;
  AddHeldScreen(app, "Stuck", nullptr, &exit);
  Start();
  Watch(LogSeverity::Info);
  Open("Stuck");
  for (const bool abandoned : {false, true}) {
    exit.Emplace();
    const auto away = navigator->Open("A");
    // A jump of the clock is no wait.
    Clock::Jump(TimeSpan::FromMinutes(5));
    Step(2);
    EXPECT_TRUE(Logged(LogSeverity::Info)
                    .Where([](const std::string& message) {
                      return message.starts_with("[Navigator] The navigation to A has waited");
                    })
                    .Count() == (abandoned ? 1 : 0));
    StepSeconds(navigator->heldNavigationLogSeconds + 1);
    EXPECT_TRUE(navigator->locked);
    const auto told = Logged(LogSeverity::Info).Where([](const std::string& message) {
      return message == "[Navigator] The navigation to A has waited 10 s for the exit of Stuck";
    });
    EXPECT_EQ(told.Count(), abandoned ? 2 : 1) << "once for each hold";
    if (abandoned) {
      exit.Reset();
      Step(1);
      EXPECT_FALSE(navigator->locked) << "the lock, given back";
      EXPECT_TRUE(TakeError("The navigation to A was abandoned during the exit of Stuck"));
      // The screen that stayed is left as any other, and the navigations go on.
      exit.Emplace();
      exit->Fulfill();
      Open("B");
      EXPECT_EQ(Visible(), "B");
    } else {
      exit->Fulfill();
      EXPECT_TRUE(Finish(away));
      EXPECT_EQ(Visible(), "A");
      Open("Stuck");
    }
  }
}

// What refuses a request is told once with it, with its step and its frames so far, and the
// driver's screen says so while it holds.
TEST_F(NavigatorTest, ARefusalTellsOnceWhichNavigationHoldsTheLock) {
  Optional<PromiseResolutionSource<>> exit;
  AddHeldScreen(app, "Stuck", nullptr, &exit);
  Start();
  Watch(LogSeverity::Info);
  Open("Stuck");
  exit.Emplace();
  const auto away = navigator->Open("A");
  Step(5);
  EXPECT_EQ(navigator->Holder(), "the navigation to A, during the exit of Stuck, for 5 frames");
  EXPECT_EQ(screen_reader::Describe()["changing"].AsString(), navigator->Holder());
  EXPECT_FALSE(Finish(navigator->Back()));
  EXPECT_FALSE(Finish(navigator->Open("B")));
  // The game's debug lines reach the log at the engine's info severity.
  const auto told = Logged(LogSeverity::Info).Where([](const std::string& message) {
    return message.starts_with("[Navigator] The lock is held by");
  });
  ASSERT_EQ(told.Count(), 1) << Join("\n", told);
  EXPECT_EQ(told[0],
            "[Navigator] The lock is held by the navigation to A, during the exit of Stuck, "
            "for 5 frames");
  exit->Fulfill();
  EXPECT_TRUE(Finish(away));
  EXPECT_EQ(navigator->Holder(), "");
  EXPECT_FALSE(screen_reader::Describe().Contains("changing"));
}

// A navigation that fails after its exits brings the screen back, and is watched meanwhile as it
// was before: a hold there is told with the step that it waits for.
TEST_F(NavigatorTest, TheScreenThatAFailedNavigationBringsBackIsWatchedAsTheRest) {
  Optional<PromiseResolutionSource<>> entrance;
  AddHeldScreen(app, "Slow", &entrance, nullptr);
  Start();
  Watch(LogSeverity::Info);
  Open("Slow");
  entrance.Emplace();
  const auto broken = navigator->Open("Broken");
  StepSeconds(navigator->heldNavigationLogSeconds + 1);
  EXPECT_TRUE(navigator->locked);
  const auto told = Logged(LogSeverity::Info).Where([](const std::string& message) {
    return message ==
           "[Navigator] The navigation to Broken has waited 10 s for the entrance of Slow";
  });
  EXPECT_EQ(told.Count(), 1) << Join("\n", Logged(LogSeverity::Info));
  entrance->Fulfill();
  EXPECT_FALSE(Finish(broken));
  EXPECT_FALSE(navigator->locked);
  EXPECT_EQ(Visible(), "Slow");
  TakeErrors("cannot build");
}

// An older screen that cannot be shown without the parameters that it was opened with.
struct NeedsParameters : NavPanel {
  Promise<> OnEnter() override {
    if (!navigationParameters) return Promise<>::Rejected(MissingParametersError());
    return NavPanel::OnEnter();
  }
};

// A screen of the history whose parameters were not kept cannot come back: back passes over it,
// with what stood over it, to the screen below it, and says so once, at info; with none below it,
// the screen that was left stays. A checkpoint on it leads to its fallback.
TEST_F(NavigatorTest, BackPassesOverAScreenThatCannotComeBackWithoutItsParameters) {
  struct Parameters : RefCounted, INavigationParameters {};
  const auto given = MakeRef<NavigationParametersWrapper>(MakeRef<Parameters>());
  AddScreen(app, "Needy", [](Node node) { node.Add<NeedsParameters>(); });
  Start();
  Watch(LogSeverity::Info);
  Open("A");
  Open("Needy", given);
  Open("Sheet");
  Open("B");
  EXPECT_EQ(TraceOf([&] { return navigator->Back(); }), "-B +A ");
  EXPECT_EQ(Visible(), "A");
  EXPECT_TRUE(navigator->HistoryStack().IsEmpty());
  const auto told = Logged(LogSeverity::Info).Where([](const std::string& message) {
    return message ==
           "[Navigator] Needy cannot come back without its parameters: back passes "
           "over it";
  });
  EXPECT_EQ(told.Count(), 1) << Join("\n", Logged(LogSeverity::Info));

  Open("Needy", given);
  Finish(navigator->Open("B", {.clearHistory = true, .saveBaseCheckpoint = "Here"}));
  EXPECT_TRUE(Finish(navigator->Back()));
  EXPECT_EQ(Visible(), "B");
  EXPECT_TRUE(Finish(navigator->OpenCheckpoint("Here", "C")));
  EXPECT_EQ(Visible(), "C");
  EXPECT_TRUE(Finish(navigator->OpenCheckpoint("Here", "A")));
  EXPECT_EQ(Visible(), "A") << "a checkpoint passed over is gone";
}

class RandomWalkTest : public NavigatorTest, public testing::WithParamInterface<int> {};

TEST_P(RandomWalkTest, NeverLeavesTheNavigatorLockedEmptyOrPending) {
  Random::Shared() = Random(GetParam());
  const auto chance = [](int oneIn) { return Random::Shared().Next(oneIn) == 0; };
  List<PromiseResolutionSource<Ref<IPanelContext>>> stalled;
  Shared<Scripted>().answer = [&]() -> ContextPromise {
    if (chance(6)) throw Error("thrown");
    if (chance(6)) return ContextPromise::Rejected(Error("rejected"));
    if (chance(6)) return PromiseResolutionSource<Ref<IPanelContext>>().Promise();
    if (chance(3)) return ContextPromise::Fulfilled(MakeRef<IntPanelContext>(1));
    stalled.Add({});
    return stalled.Last().Promise();
  };
  const Template flaky = [&](Node node) {
    if (chance(3)) throw Error("cannot build");
    Bare(node);
  };
  const PanelOptions options{.provider = ProviderOf<Scripted>()};
  AddScreen(app, "X", flaky, options);
  AddStackable(app, "Y", flaky, options);
  AddPopup(app, "Z", flaky, options);
  SetDefaultPanel(app, "A");
  Start();
  navigator->sceneCacheSize = 1;
  ASSERT_TRUE(StepUntil([&] { return Visible() == "A"; }));

  const List<std::string> ids{"A", "B", "Sheet", "Owned", "P", "Q", "X", "Y", "Z", "Broken"};
  for (int round = 0; round < 300; ++round) {
    List<Promise<>> requests;
    do {
      const NavigationArgs args{.chainNavigation = chance(2),
                                .reloadScene = chance(10),
                                .forceUpdateContext = chance(5),
                                .navigationTimeout = 0.4f,
                                .unloadCachedScenes = chance(8),
                                .forceReenterPanel = chance(5)};
      const std::string& id = ids[Random::Shared().Next(ids.Count())];
      requests.Add(chance(3) ? navigator->Back(args) : navigator->Open(id, args));
      Step(Random::Shared().Next(4));
      if (!stalled.IsEmpty() && chance(2)) {
        // Late: often after the request has given up waiting, sometimes in a later round.
        const auto late = stalled.RemoveAt(Random::Shared().Next(stalled.Count()));
        if (chance(3)) {
          late.Reject(Error("late failure"));
        } else {
          late.Fulfill(chance(2) ? MakeRef<IntPanelContext>(2) : nullptr);
        }
      }
    } while (!chance(3));

    for (const auto& request : requests) Finish(request);
    Step(3);
    ASSERT_FALSE(navigator->locked) << round;
    ASSERT_FALSE(ServiceLocator::LoadingScreen().ActiveSelf()) << round;
    ASSERT_NE(Visible(), "") << round;
    for (const std::string& id : ids) {
      const auto scene = Scenes::Find(id);
      const bool shown = scene && scene->Root().FindDescendant("Content").ActiveSelf();
      ASSERT_EQ(shown, navigator->IsOpen(id)) << id << " in round " << round;
    }
    TakeErrors("cannot build");
  }
}
INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalkTest, testing::Values(1, 2, 3, 4, 5, 6));

// An entrance that plays for a while of frames.
struct TimedEntrance : AbstractTransitionProvider {
  Promise<> EnterTransition(NavigationArgs) override { return Promise<>(Delay(2)); }
  Promise<> ExitTransition(NavigationArgs) override { return Promise<>::Fulfilled(); }
};

// One navigation after another, none held for long, keep every request refused: the navigator
// tells the stretch with the last of them, as it tells one navigation held for long.
TEST_F(NavigatorTest, ANavigatorHeldByOneNavigationAfterAnotherIsTold) {
  for (const char* id : {"Long", "Longer"}) {
    AddScreen(app, id, [](Node node) {
      auto& timed = node.Add<TimedEntrance>();
      node.GetOrAdd<Panel>().transitionAnimator = timed;
    });
  }
  Start();
  Watch(LogSeverity::Info);
  const auto told = [this] {
    return Logged(LogSeverity::Info).Where([](const std::string& message) {
      return message.starts_with("[Navigator] The lock was held");
    });
  };
  int opened = 0;
  int refused = 0;
  const double busy = Clock::UnscaledTime() + 12;
  for (int frame = 0; Clock::UnscaledTime() < busy; ++frame) {
    if (!navigator->locked) {
      navigator->Open(opened++ % 2 ? "Longer" : "Long").Forget();
    } else if (frame % 10 == 0) {
      ++refused;
      EXPECT_EQ(navigator->Back().State(), PromiseState::Rejected);
    }
    Step();
  }
  EXPECT_GT(refused, 30);
  ASSERT_EQ(told().Count(), 1) << Join("\n", Logged(LogSeverity::Info));
  EXPECT_THAT(told().First(), testing::MatchesRegex(
                                  "\\[Navigator\\] The lock was held [0-9.]+ of the last [0-9.]+ s "
                                  "by [5-6] navigations, the last to Long(er)?, during .*"));
  // Plain play, with the lock free between the navigations, is not told.
  const double plain = Clock::UnscaledTime() + 12;
  for (int frame = 0; Clock::UnscaledTime() < plain; ++frame) {
    if (frame % 180 == 0) navigator->Open(opened++ % 2 ? "Longer" : "Long").Forget();
    Step();
  }
  EXPECT_EQ(told().Count(), 1);
}

}  // namespace
}  // namespace tresk::navigation
