#include <limits>

#include "navigation/authorities/home_dispatch.h"
#include "navigation/authorities/screen_overlay.h"
#include "navigation/suppliers.h"
#include "platform/base/delay.h"
#include "support/game/navigation_test.h"
#include "ui/kit/kit.h"

namespace tresk::navigation {
namespace {

const Static<std::string> asked;

template <class EntryPoint, class Kind = Authority>
struct Claimant : Kind, IEntryPointHandler<EntryPoint> {
  float Priority() const override { return priority; }
  List<std::string> RelatedPanelNames() const override { return {popup}; }
  AuthorityDirective Execute(const EntryPoint&, AuthorityRunner&) override {
    *asked += name + " ";
    if (name == "faulty") throw Error("faulty");
    if (popup.empty() || std::exchange(claimed, true)) return AuthorityDirective::Continue;
    ServiceLocator::Navigator()->Open(popup);
    return AuthorityDirective::Break;
  }

  std::string name, popup;
  float priority = 0;
  bool claimed = false;
};
using AtHome = Claimant<EnterHomePanelEntryPoint>;
struct Promoted : AtHome {};

/// Claims each visit while it asks whether it has something to show.
struct Asker : Authority, IEntryPointHandler<EnterHomePanelEntryPoint> {
  float Priority() const override { return 9; }
  AuthorityDirective Execute(const EnterHomePanelEntryPoint&, AuthorityRunner& runner) override {
    *asked += "asker ";
    answer = {};
    runner.HoldPassUntil(answer.GetTask());
    return AuthorityDirective::Break;
  }

  TaskCompletionSource<bool> answer;
};

struct Remote : RefCounted, INavigationConfig, IBanStatus {
  Promise<float> NavigationTimeout() override { co_return 5; }
  bool IsHomeModeLegacy() override { return false; }
  Promise<UpdatingCachingPanelConfig> UpdatingCachingConfig(std::string) override { throw Error(); }
  Optional<AuthoritiesConfig> Authorities() override { return config; }
  bool IsBannedFromApp() override { return banned; }

  AuthoritiesConfig config;
  bool banned = false;
};

/// A new level's star, up or not.
struct Star : RefCounted, ILevelUpCelebration {
  bool Showing() override { return up; }

  bool up = false;
};

class AuthorityTest : public NavigationTest {
 public:
  AuthorityTest() {
    const auto bare = [](Node node) { ShowWithoutAnimation(node, node.AddChild("Content")); };
    AddScreen(app, kHomePanel, [bare](Node node) {
      bare(node);
      AddHomeDispatch(node);
    });
    AddScreen(app, "GameTablePanel", bare);
    AddPopup(app, "First", bare);
    AddPopup(app, "Second", bare);
    AddPopup(app, "Slow", [](Node node) { kit::PopupCard(node, {.closable = false}); },
             {.scene = kHomePanel});
    RootContainer().Bind<INavigationConfig>(remote);
    RootContainer().Bind<IBanStatus>(remote);
  }

  template <class T = AtHome>
  void Add(std::string name, float priority, std::string popup = {}, bool rerun = false) {
    AddAuthority<T>(app, [=](T& authority) {
      authority.name = name;
      authority.priority = priority;
      authority.popup = popup;
      authority.activeOnRerun = rerun;
    });
  }
  std::string AskedAfter(const Promise<>& navigation) {
    Finish(navigation);
    Step(20);
    return std::exchange(*asked, {});
  }

  Ref<Remote> remote = MakeRef<Remote>();
};

TEST_F(AuthorityTest, TheHighestClaimsAndTheNextGetsItsTurnBackAtHome) {
  Add("second", 5, "Second", true);
  Add("quiet", 7);
  Add("first", 8, "First");
  Add("faulty", 9);
  Add<Promoted>("promoted", 1);
  remote->config = {true, {{"Promoted", 100, false}}};
  Start();
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel)), "promoted faulty first ");
  EXPECT_TRUE(TakeError("faulty"));
  EXPECT_EQ(Visible(), "New Home,First");
  EXPECT_EQ(AskedAfter(navigator->Back()), "second ");
  EXPECT_EQ(Visible(), "New Home,Second");
  EXPECT_EQ(AuthorityRunner::GetGlobalBreakCountsTotal(), 2);
}

TEST_F(AuthorityTest, HomeRaisesEachEntryPointAtItsMomentUnlessThePlayerIsBanned) {
  Add<Claimant<FirstTimeHomeEntryPoint>>("firstTime", 1);
  Add<Claimant<HomeLaunchEntryPoint>>("launch", 1);
  Add<Claimant<ExitGamePanelEntryPoint>>("exit", 1);
  Add("enter", 1);
  Start();
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel)), "firstTime launch enter ");
  EXPECT_EQ(AskedAfter(navigator->Open("GameTablePanel")), "");
  EXPECT_EQ(AskedAfter(navigator->Open("First")), "");
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel)), "exit enter ");
  remote->banned = true;
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel, {.forceReenterPanel = true})), "");
}

TEST_F(AuthorityTest, AtHomeTheyWaitForANavigationThatIsUnderWay) {
  Add("first", 8, "First");
  Start();
  Promise<> slow;
  const auto home =
      navigator->Open(kHomePanel).Then(kNoOwner, [&] { slow = navigator->Open("Slow"); });
  // Asked while the popup still opened, the authority would find the navigator busy.
  EXPECT_TRUE(Finish(home));
  EXPECT_TRUE(StepUntil([&] { return !asked->empty(); }, 60));
  EXPECT_EQ(slow.State(), PromiseState::Fulfilled);
  EXPECT_EQ(AskedAfter(Promise<>::Fulfilled()), "first ");
  EXPECT_EQ(Visible(), "New Home,First");
}

// A tap that leaves home before they are asked: what they would start belongs to home, not to the
// screen the player went to.
TEST_F(AuthorityTest, OneWhoLeavesHomeBeforeTheyAreAskedIsNotFollowedAndTheNextVisitAsks) {
  Add("first", 8, "First");
  Start();
  const auto home = navigator->Open(kHomePanel).Then(kNoOwner, [&] {
    navigator->Open("GameTablePanel").Forget();
  });
  EXPECT_EQ(AskedAfter(home), "");
  EXPECT_EQ(Visible(), "GameTablePanel");
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel)), "first ");
  EXPECT_EQ(Visible(), "New Home,First");
}

// A popup of home whose button leads to another screen: the rest are offered again once the player
// is back, and until then no pass covers the screen the player went to, whose own hints show.
TEST_F(AuthorityTest, ThePassOfferedAgainAfterAPopupWaitsForHomeWithoutCoveringTheScreenBetween) {
  Add("second", 5, "Second", true);
  Add("first", 8, "First");
  remote->config = {true, {}};
  Start();
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel)), "first ");
  // Its button closes it and goes on at once.
  const auto away =
      navigator->Back().Then(kNoOwner, [&] { navigator->Open("GameTablePanel").Forget(); });
  EXPECT_EQ(AskedAfter(away), "");
  EXPECT_EQ(Visible(), "GameTablePanel");
  EXPECT_FALSE(AuthorityRunner::AnyPassUnderWay());
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel)), "first second ");
  EXPECT_EQ(Visible(), "New Home,Second");
}

TEST_F(AuthorityTest, OneWhoMovesOnBetweenTwoOfThemIsNotStoppedAndTheRestWaitForTheNextVisit) {
  Add("quiet", 8);
  Add("second", 5, "Second");
  Start();
  EXPECT_TRUE(Finish(navigator->Open(kHomePanel)));
  EXPECT_TRUE(StepUntil([&] { return !asked->empty(); }, 60));
  EXPECT_EQ(std::exchange(*asked, {}), "quiet ");
  // The player's tap, in the frame before the next one is asked: its popup would be refused.
  EXPECT_EQ(AskedAfter(navigator->Open("Slow")), "");
  EXPECT_EQ(Visible(), "New Home,Slow");
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel, {.forceReenterPanel = true})), "quiet second ");
  EXPECT_EQ(Visible(), "New Home,Second");
}

// The launch's popup holds the visit's pass until it closes, and while it stands nothing in that
// pass asks for a frame: home under a popup left alone draws nothing.
TEST_F(AuthorityTest, APassThatWaitsForThePopupOfAnotherWakesNothingUntilItCloses) {
  Add<Claimant<HomeLaunchEntryPoint>>("launch", 1, "First");
  Add("enter", 1, "Second");
  Start();
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel)), "launch ");
  EXPECT_EQ(Visible(), "New Home,First");
  EXPECT_TRUE(AuthorityRunner::AnyPassUnderWay());
  EXPECT_EQ(tresk::detail::SecondsUntilNextDelay(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(AskedAfter(navigator->Back()), "enter ");
  EXPECT_EQ(Visible(), "New Home,Second");
  EXPECT_FALSE(AuthorityRunner::AnyPassUnderWay());
}

// The pass waits for the ask, as whatever waits for home's popups does, while the ask itself finds
// home free; an answer that shows nothing gives the next one its turn.
TEST_F(AuthorityTest, OneThatClaimsWhileItAsksHoldsThePassAndHandsItOnWhenItShowsNothing) {
  Add("second", 5, "Second");
  AddAuthority<Asker>(app);
  Start();
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel, {.forceReenterPanel = true})), "asker ");
    EXPECT_TRUE(AuthorityRunner::AnyPassUnderWay());
    EXPECT_TRUE(HomeDispatcherAuthority::OfferingPopups());
    EXPECT_FALSE(AuthorityRunner::AnyPassAsking());
    EXPECT_TRUE(HomeDispatcherAuthority::Free());
    Find("Asker").Get<Asker>()->answer.TrySetResult(shown);
    EXPECT_EQ(AskedAfter(Promise<>::Fulfilled()), shown ? "" : "second ");
    EXPECT_FALSE(AuthorityRunner::AnyPassUnderWay());
    EXPECT_EQ(Visible(), shown ? "New Home" : "New Home,Second");
  }
}

// What the table's exit offers belongs to the screen it was left for: a player who goes on from
// there, home too, before they have all been asked, is not followed by the rest.
TEST_F(AuthorityTest, WhatTheTablesExitOffersStaysOnTheScreenItWasLeftFor) {
  AddScreen(app, "ChooseTablePanel",
            [](Node node) { ShowWithoutAnimation(node, node.AddChild("Content")); });
  // As those of the tables, which every runner finds.
  using AtTheExit = Claimant<ExitGamePanelEntryPoint, CrossSceneAuthority>;
  Add<AtTheExit>("quiet", 9);
  Add<AtTheExit>("exit", 1, "First");
  Start();
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel)), "");
  EXPECT_EQ(AskedAfter(navigator->Open("ChooseTablePanel")), "");
  EXPECT_EQ(AskedAfter(navigator->Open("GameTablePanel")), "");
  EXPECT_TRUE(Finish(navigator->Back()));
  EXPECT_TRUE(StepUntil([&] { return !asked->empty(); }, 60));
  EXPECT_EQ(std::exchange(*asked, {}), "quiet ");
  EXPECT_EQ(AskedAfter(navigator->Open(kHomePanel)), "");
  EXPECT_EQ(Visible(), "New Home");
}

// A new level's star holds home as a popup would: what waits for home to be free waits for it.
TEST_F(AuthorityTest, ANewLevelsStarHoldsHomeForThePopupsThatWaitForIt) {
  const auto star = MakeRef<Star>();
  RootContainer().Bind<ILevelUpCelebration>(star);
  Start();
  EXPECT_TRUE(Finish(navigator->Open(kHomePanel)));
  Step(20);
  EXPECT_TRUE(HomeDispatcherAuthority::Free());
  star->up = true;
  EXPECT_FALSE(HomeDispatcherAuthority::Free());
  const Promise<bool> holds(HomeDispatcherAuthority::AnotherPopupHolds({"First"}));
  Step(20);
  EXPECT_EQ(holds.State(), PromiseState::Pending);
  star->up = false;
  EXPECT_TRUE(HomeDispatcherAuthority::Free());
  Step(2);
  ASSERT_EQ(holds.State(), PromiseState::Fulfilled);
  EXPECT_FALSE(holds.Result());
}

// A celebration drawn over home outside the navigator, as the new table's, holds home as a popup
// would until it goes; one whose screen is left closes, so that none stays behind another screen.
TEST_F(AuthorityTest, AnOverlayOverHomeHoldsItUntilItGoesAndClosesWhenHomeIsLeft) {
  Start();
  EXPECT_TRUE(Finish(navigator->Open(kHomePanel)));
  Step(20);
  const auto overlay = [](std::string name) {
    const Node node = Scenes::Persistent()->Root().AddChild(std::move(name));
    node.Add<ScreenOverlay>().close = {kNoOwner, [node] { node.Destroy(); }};
    return node;
  };
  const Node table = overlay("NewTable");
  Step(1);
  EXPECT_FALSE(HomeDispatcherAuthority::Free());
  const Promise<bool> holds(HomeDispatcherAuthority::AnotherPopupHolds({"First"}));
  Step(20);
  EXPECT_EQ(holds.State(), PromiseState::Pending);
  table.Destroy();
  Step(2);
  EXPECT_TRUE(HomeDispatcherAuthority::Free());
  ASSERT_EQ(holds.State(), PromiseState::Fulfilled);
  EXPECT_FALSE(holds.Result());

  const Node another = overlay("Another");
  Step(1);
  EXPECT_FALSE(HomeDispatcherAuthority::Free());
  EXPECT_TRUE(Finish(navigator->Open("GameTablePanel")));
  Step(2);
  EXPECT_FALSE(another) << "stayed behind the table";
  EXPECT_TRUE(Finish(navigator->Open(kHomePanel)));
  Step(20);
  EXPECT_TRUE(HomeDispatcherAuthority::Free());
}

}  // namespace
}  // namespace tresk::navigation
