/*
 * Checks the engine's objects, type lookup, coroutines and application lifetime by having
 * components write steps into a shared text log and comparing that log with an exact string.
 * Reading the log also empties it, so an expectation covers just what ran since the previous read,
 * and moving a read changes what the next one must contain. Time moves only when a test calls Step
 * or StepSeconds, which separates immediate effects from those that wait for a frame. The later
 * fixture starts a small application with two scenes, a service and a shared asset, then checks
 * what survives unloading and a hard reset.
 */
#include <gmock/gmock.h>

#include "platform/base/scope_guard.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/application/application.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

const Static<std::string> trail;

// The trailing space is part of the format, so expected strings must end with one too.
void Note(const std::string& step) { *trail += step + " "; }
std::string TakeTrail() { return std::exchange(*trail, {}); }

class IGreeter {
 public:
  virtual ~IGreeter() = default;
};

// The tag goes in front of each lifecycle word except pause and resume. The hooks run after their
// word is logged, so a hook that throws or destroys objects still leaves its trace.
class Probe : public Component, public IGreeter {
 public:
  std::string tag;
  std::function<void()> onAwake = [] {};
  std::function<void()> onDestroy = [] {};

  void Awake() override { Note(tag + "awake"), onAwake(); }
  void OnEnable() override { Note(tag + "enable"); }
  void Start() override { Note(tag + "start"); }
  void OnDisable() override { Note(tag + "disable"); }
  void OnDestroy() override { Note(tag + "destroy"), onDestroy(); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  // GetOrAdd reuses a Probe that the rebuilt copy already has instead of adding a second. Only the
  // tag is carried over; the two hooks stay empty on the copy.
  void CopyTo(Node copy) const override { copy.GetOrAdd<Probe>().tag = tag; }

 private:
  void Update() override { Note(tag + "update"); }
  void LateUpdate() override { Note(tag + "late"); }
};

using Objects = EngineTest;

TEST_F(Objects, AComponentGoesThroughItsCallbacksInOrder) {
  const auto probe = Spawn<Probe>();
  const Node node = probe->GetNode();
  EXPECT_EQ(TakeTrail(), "awake enable ");
  Step();
  EXPECT_EQ(TakeTrail(), "start update late ");
  node.SetActive(false);
  Step();
  node.SetActive(true);
  node.Destroy();
  EXPECT_TRUE(probe);
  Step();
  // Switching the node off and on logs at once and repeats neither awake nor start. Destroy waits
  // for the frame, so the probe still gets update and late before disable and destroy.
  EXPECT_EQ(TakeTrail(), "disable enable update late disable destroy ");
  EXPECT_FALSE(probe);
  EXPECT_THROW(node.Name(), DestroyedObjectError);
}

TEST_F(Objects, ATemplateWakesOnlyWhenWiredAndActive) {
  const Node node = Instantiate([](Node root) {
    root.Add<Probe>().tag = "a.";
    const Node hidden = root.AddChild("Hidden");
    hidden.Add<Probe>().tag = "b.";
    hidden.SetActive(false);
  });
  // The tags set inside the template already show in the awake words, so waking comes after the
  // whole template has run. The hidden probe never wakes, and so gets no disable or destroy below
  // either.
  EXPECT_EQ(TakeTrail(), "a.awake a.enable ");
  EXPECT_EQ(node.GetAllInChildren<IGreeter>().Count(), 1);
  EXPECT_EQ(node.GetAllInChildren<IGreeter>(Inactive::Include).Count(), 2);
  node.DestroyNow();
  EXPECT_EQ(TakeTrail(), "a.disable a.destroy ");
}

TEST_F(Objects, CallbacksMayFailOrDestroyAnything) {
  const Node parent = Node::Create("Parent");
  const int before = Scenes::LiveObjects();
  Spawn<Probe>([](Probe& p) { p.onAwake = [] { throw Error("Bad start"); }; }, parent);
  EXPECT_TRUE(TakeError("Bad start"));
  // Destroying this probe's node destroys its parent from within OnDestroy, while the child's own
  // destruction is still under way.
  const auto last =
      Spawn<Probe>([&](Probe& p) { p.onDestroy = [&] { parent.DestroyNow(); }; }, parent);
  last->GetNode().DestroyNow();
  EXPECT_THROW(Instantiate([](Node) { throw Error("Bad template"); }), Error);
  Step();
  // The count was taken with the parent alive, so one less means that the parent is gone and that
  // the failed spawn, the nested destruction and the failed template left nothing behind.
  EXPECT_EQ(Scenes::LiveObjects(), before - 1);
}

TEST_F(Objects, ACloneIsRebuiltAndTakesTheLiveState) {
  const Node original = Instantiate([](Node root) { root.AddChild("Face").Add<Probe>(); });
  // The tag is set after the original woke, so running the template again cannot supply it. Seeing
  // "x.awake" on the clone proves that CopyTo ran before Awake.
  original.Find("Face").Get<Probe>()->tag = "x.";
  original.AddChild("Extra").SetAnchoredPosition({3, 4});
  TakeTrail();
  const Node copy = Clone(original);
  EXPECT_EQ(TakeTrail(), "x.awake x.enable ");
  EXPECT_EQ(copy.ChildCount(), 2);
  EXPECT_EQ(copy.Find("Extra").AnchoredPosition(), (Vector2{3, 4}));
}

TEST_F(Objects, RectanglesFollowAnchorsAndConvertBetweenSpaces) {
  const Node parent = Node::Create("Parent").Place(anchor::kCenter, {10, 0}, {200, 400});
  const Node bar = parent.AddChild("Bar").DockTop(50, Insets::All(10));
  // The parent spans x -90 to 110 and y -200 to 200. Insets of 10 leave x -80 to 100, and the top
  // edge at 190 minus the height 50 gives y 140.
  EXPECT_EQ(bar.WorldRect(), (Rect{-80, 140, 180, 50}));
  parent.SetSize({400, 400});
  parent.SetLocalScale(2);
  // In parent units the bar now starts at (-190, 140) and measures 380 by 50. Doubled and moved by
  // the parent's x of 10, that is -370, 280, 760 and 100.
  EXPECT_EQ(bar.WorldRect(), (Rect{-370, 280, 760, 100}));

  parent.SetLocalRotation(90);
  // The bar's position is the middle of its top edge, (0, 190) in the parent. A quarter turn makes
  // it (-190, 0), then scale 2 and the offset 10 give -370.
  EXPECT_LT(Distance(bar.Position().XY(), {-370, 0}), 1e-3);
  // Passing true keeps the place in the world: the size stays in local units and the bar takes
  // over the parent's scale of 2.
  bar.SetParent({}, true);
  EXPECT_LT(Distance(bar.Position().XY(), {-370, 0}), 1e-3);
  EXPECT_EQ(bar.Size(), (Vector2{380, 50}));
  EXPECT_EQ(bar.LocalScale(), (Vector2{2, 2}));
  EXPECT_THROW(parent.SetParent(parent.AddChild("Child")), InvalidOperationError);
}

// Kinds for the type tests, which the scenes remember for each class.
template <int N>
struct Kind {
  virtual ~Kind() = default;
};
constexpr int kKinds = 5;

// Enough classes to fill and grow any table, each of one kind.
template <int N>
struct Numbered : Component, Kind<N % kKinds> {};

struct Parent : Component {};
struct Child : Parent, Kind<7> {};
// Unrelated classes of one name, with the same members.
namespace one {
struct Twin : Component, Kind<8> {
  int value = 0;
};
}  // namespace one
namespace two {
struct Twin : Component {
  int value = 0;
};
}  // namespace two

template <int K>
void ExpectOfKind(Component& component, bool expected) {
  auto* cast = dynamic_cast<Kind<K>*>(&component);
  EXPECT_EQ(cast != nullptr, expected) << typeid(component).name() << " as " << K;
  // The component is alone on its node, so the lookup must give exactly the cast's result: null
  // for a wrong kind, otherwise the address of the Kind base, not of the component.
  EXPECT_EQ(component.GetNode().Get<Kind<K>>().Get(), cast) << typeid(component).name();
}

template <int... K>
void ExpectOfKinds(Component& component, int kind, std::integer_sequence<int, K...>) {
  // A table of instantiations lets a run-time number pick a template argument.
  constexpr void (*kExpect[])(Component&, bool) = {&ExpectOfKind<K>...};
  // Asked first for the kinds that it is not.
  for (int ask = kind + 1; ask <= kind + kKinds; ++ask) {
    kExpect[ask % kKinds](component, ask % kKinds == kind);
  }
}

template <int... N>
std::vector<Component*> AddNumbered(std::integer_sequence<int, N...>) {
  return {&Node::Create("Numbered").Add<Numbered<N>>()...};
}

TEST_F(Objects, ATypeTestAnswersForEachClassAsACastWould) {
  // The second round asks the same classes again on new objects, when answers are already
  // remembered.
  for (int round = 0; round < 2; ++round) {
    const std::vector<Component*> numbered = AddNumbered(std::make_integer_sequence<int, 300>());
    for (int n = 0; n < static_cast<int>(numbered.size()); ++n) {
      ExpectOfKinds(*numbered[n], n % kKinds, std::make_integer_sequence<int, kKinds>());
    }

    Component& parent = Node::Create("Parent").Add<Parent>();
    Component& child = Node::Create("Child").Add<Child>();
    ExpectOfKind<7>(parent, false);
    ExpectOfKind<7>(child, true);
    EXPECT_TRUE(child.GetNode().Get<Parent>());
    EXPECT_FALSE(parent.GetNode().Get<Child>());
    // An answer stored under the bare class name would give the second Twin the first one's false.
    ExpectOfKind<8>(Node::Create("Twin").Add<two::Twin>(), false);
    ExpectOfKind<8>(Node::Create("Twin").Add<one::Twin>(), true);
  }
}

class Runner : public Component {
 public:
  // The guards log when the coroutine ends in any way, including an error or a stop in mid-wait,
  // whereas "last" needs a normal finish.
  Routine Outer(bool fail) {
    const ScopeGuard cleanUp([] { Note("outer-end"); });
    Note("first");
    co_await Inner(fail);
    co_await EndOfFrame();
    Note("last");
  }

  Routine Inner(bool fail) {
    const ScopeGuard cleanUp([] { Note("inner-end"); });
    co_await Delay(1);
    if (fail) throw Error("Bad step");
  }

  // Deactivating its own node does not cut the routine off at that line. It runs on to its next
  // wait and is not resumed from there.
  Routine HideSelf() {
    GetNode().SetActive(false);
    Note("goes-on");
    co_await NextFrame();
    Note("never");
  }

  Routine After(RoutineHandle other) {
    co_await other;
    co_await WaitUntil([&] { return !other.IsRunning(); });
    Note("after");
  }
};

using Routines = EngineTest;

TEST_F(Routines, NestAndWaitForEachOther) {
  const auto runner = Spawn<Runner>();
  const RoutineHandle outer = runner->StartRoutine(runner->Outer(false));
  runner->StartRoutine(runner->After(outer));
  EXPECT_EQ(TakeTrail(), "first ");
  StepSeconds(1.1);
  EXPECT_EQ(TakeTrail(), "inner-end last outer-end after ");
}

TEST_F(Routines, CleanUpHoweverTheyAreStopped) {
  const std::function<void(Runner&, RoutineHandle)> stops[] = {
      [](Runner&, RoutineHandle handle) { handle.Stop(); },
      [](Runner& runner, RoutineHandle) { runner.GetNode().SetActive(false); },
      [](Runner& runner, RoutineHandle) { runner.GetNode().DestroyNow(); },
  };
  for (const auto& stop : stops) {
    const auto runner = Spawn<Runner>();
    // The routine is stopped while Inner waits, so the inner guard must log before the outer one.
    stop(*runner, runner->StartRoutine(runner->Outer(false)));
    EXPECT_EQ(TakeTrail(), "first inner-end outer-end ");
    StepSeconds(1.1);
    EXPECT_EQ(TakeTrail(), "");
    EXPECT_EQ(Runtime::WaitCount(), 0);
  }
  const auto runner = Spawn<Runner>();
  runner->StartRoutine(runner->HideSelf());
  Step(2);
  EXPECT_EQ(TakeTrail(), "goes-on ");
}

TEST_F(Routines, AnErrorEndsOnlyItsOwn) {
  const auto runner = Spawn<Runner>();
  runner->StartRoutine(runner->Outer(true));
  runner->StartRoutine(runner->Outer(false));
  StepSeconds(1.1);
  EXPECT_TRUE(TakeError("Bad step"));
  // Both routines share one runner. The failing one unwinds through both guards without "last",
  // and the other still finishes.
  EXPECT_EQ(TakeTrail(), "first first inner-end outer-end inner-end last outer-end ");
}

class Room : public RefCounted {
 public:
  explicit Room(Container& container) : greeter(container.Resolve<IGreeter>()) {}
  void Dispose() { Note("dispose"); }

  Handle<IGreeter> greeter;
};

class RoomInstaller : public Installer {
  void InstallBindings(Container& container) override {
    container.BindSingle<Room>();
    container.BindValue(4, "Seats");
  }
};

class Table : public Component {
 public:
  void Inject(Container& container) override {
    container.Fill(room, factory);
    seats = container.Value<int>("Seats");
  }

  Handle<Room> room;
  Factory<Table> factory;
  int seats = 0;
};

// One instance serves the whole application, so its greeter comes from outside any scene's
// container.
class Theme : public SharedAsset {
 public:
  void Inject(Container& container) override { container.Fill(greeter); }

  Handle<IGreeter> greeter;
  std::string chosen;
};

void Install(AppBuilder& app) {
  app.AddService<Probe, IGreeter>();
  app.AddAsset<Theme>();
  app.AddScene("Home", [](Node) {});
  app.AddScene("Game", [](Node scene) { scene.AddChild("Table").Add<Table>(); });
  // A second registration under the same name adds to the scene. The table is listed before the
  // installer yet receives its Room, so bindings must be in place before injection.
  app.AddScene("Game", [](Node scene) { scene.Add<RoomInstaller>(); });
  app.SetFirstScene("Home");
}

class App : public EngineTest {
 public:
  App() {
    Application::Start(std::array{&Install});
    // A running Probe would log update and late on each step. Switching it off here also explains
    // why the reset later logs destroy without disable.
    Scenes::FindComponent<Probe>()->SetEnabled(false);
    TakeTrail();
  }
};

TEST_F(App, ASceneHasAContainerOfItsOwn) {
  EXPECT_THROW(Scenes::Load("Nowhere"), ArgumentError);
  const auto load = Scenes::Load("Game");
  EXPECT_FALSE(load->IsDone());
  Step();
  ASSERT_TRUE(load->IsDone());
  EXPECT_EQ(Scenes::Active()->Name(), "Home");

  const auto table = Scenes::FindComponent<Table>();
  const Handle<Room> room = table->room;
  EXPECT_EQ(table->seats, 4);
  EXPECT_TRUE(room->greeter);
  EXPECT_THROW(RootContainer().Resolve<Room>(), InvalidOperationError);
  // The factory keeps injecting from the Game scene's container, although the new table lands in
  // Home and therefore outlives Game.
  const auto atHome = table->factory.Create([](Node node) { node.Add<Table>(); });
  EXPECT_EQ(atHome->room, room);

  Scenes::Unload("Game");
  Step();
  EXPECT_EQ(TakeTrail(), "dispose ");
  // The surviving table still holds a handle to the room, but that does not keep the room alive.
  EXPECT_FALSE(table || room);
  EXPECT_TRUE(atHome);
}

TEST_F(App, OnlyAHardResetEndsWhatOutlivesScenes) {
  const Node kept = Node::Create("Kept");
  const Node passing = Node::Create("Passing");
  kept.KeepAcrossScenes();
  Scenes::LoadNow("Home", LoadSceneMode::Single);
  EXPECT_TRUE(kept && !passing);

  const Handle<IGreeter> first = Shared<Theme>().greeter;
  const Handle<Theme> theme(&Shared<Theme>());
  theme->chosen = "dark";
  Application::SetPaused(true);
  Application::SetPaused(false);
  Application::HardReset();
  Step();
  // The replacement Probe is awake and enabled by the end of this step but has not started yet.
  EXPECT_EQ(TakeTrail(), "pause resume destroy awake enable ");
  EXPECT_FALSE(kept || first);
  // The shared asset ends with the reset too: the game after it has one made anew, as at a start.
  EXPECT_FALSE(theme);
  EXPECT_EQ(Shared<Theme>().chosen, "");
  EXPECT_TRUE(Shared<Theme>().greeter);
  EXPECT_EQ(Scenes::Active()->Name(), "Home");
}

}  // namespace
}  // namespace tresk
