/*
 * Checks small engine components and services, driven by stepped frames or by direct calls. The
 * structs between the tests are minimal users of the base classes and templates, and they count,
 * expose or copy something a test can read back. Counter serves twice: as the injected
 * implementation, and as the plain value that an orientation listener copies.
 */
#include <gmock/gmock.h>

#include "foundation/components/inject_behaviour.h"
#include "foundation/components/singletons.h"
#include "foundation/device/native_text_sharer.h"
#include "foundation/device/orientation.h"
#include "foundation/events/event_dispatcher.h"
#include "foundation/events/event_relay.h"
#include "foundation/localization/localized_text.h"
#include "foundation/services/services.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/sdk/stand_in.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

using ComponentsTest = EngineTest;
using testing::ElementsAre;

struct Loader : IZSingleton<Loader> {
  void OnAwake() override { ++wakings; }
  int wakings = 0;
};

struct Finder : SingletonMonoBehaviour<Finder> {};

TEST_F(ComponentsTest, ASingletonIsMadeOnceAndAgainOnlyAfterAHardReset) {
  const auto first = Loader::Instance();
  const auto duplicate = Spawn<Loader>();
  // The duplicate is gone by the end of this frame, and the first one stays the instance.
  Step();
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(Loader::Instance(), first);
  EXPECT_EQ(first->wakings, 1);

  first->GetNode().DestroyNow();
  // Once the instance has been destroyed, asking for it does not make another. The hard reset
  // lifts that.
  EXPECT_FALSE(Loader::Instance());
  Application::HardReset();
  Step();
  EXPECT_TRUE(Loader::Instance());

  // Unlike Loader, asking for this one does not create it; it has to be spawned.
  EXPECT_FALSE(Finder::instance());
  const auto finder = Spawn<Finder>();
  EXPECT_EQ(Finder::instance(), finder);
}

struct Counter : RefCounted, IUpdate, IFixedUpdate {
  void Update() override { ++frames; }
  void FixedUpdate() override { ++steps; }
  int frames = 0;
  int steps = 0;
};

struct CounterRoot : CompositionRoot {
  Ref<RefCounted> Provide(const std::type_info&, Component&, bool, const std::any& data) override {
    const auto counter = MakeRef<Counter>();
    // The behaviour's data arrives as std::any, and any_cast throws unless it holds exactly an
    // int, the second argument of the InjectBehaviour used below.
    counter->frames = std::any_cast<int>(data);
    return counter;
  }
};

TEST_F(ComponentsTest, AnInjectedBehaviourPassesCallbacksToItsImplementation) {
  using Behaviour = InjectBehaviour<Counter, int>;
  Spawn<CounterRoot>();
  const auto behaviour = Spawn<Behaviour>([](Behaviour& made) { made.data = 100; });
  Step(10);
  // The count starts from the 100 given as data, and 10 frames make it 110. Fixed updates keep
  // their own pace and come 8 times in the same span.
  EXPECT_EQ(behaviour->Implementation()->frames, 110);
  EXPECT_EQ(behaviour->Implementation()->steps, 8);
}

struct Bell : EventAsset {
  // A relay finds the event by this text, so it has to match the name that the test gives the
  // relay.
  Bell() { Expose("rung", rung); }
  MotraEventString rung;
};

TEST_F(ComponentsTest, ARelayRepeatsAnAssetsEventWhileEnabled) {
  const auto wire = [](auto& relay) {
    relay.scriptableObject = Shared<Bell>();
    relay.scriptableObjectEventName = "rung";
  };
  const auto relay = Spawn<ScriptableObjectEventRelayString>(wire);
  List<std::string> heard;
  relay->relayedEvent.Subscribe(this, [&](std::string text) { heard.Add(text); });
  for (const bool enabled : {false, true}) {
    relay->SetEnabled(enabled);
    Shared<Bell>().rung.Raise(ToText(enabled));
  }
  EXPECT_THAT(heard, ElementsAre("True"));

  // The event carries a string, so a relay of int finds none that fits, and the error says that it
  // does not exist.
  Spawn<ScriptableObjectEventRelay<int>>(wire);
  EXPECT_TRUE(TakeError("Event rung does not exist on scriptable object Bell"));
}

TEST_F(ComponentsTest, ADispatcherCallsOnlyTheListenersOfItsKey) {
  EventDispatcher<std::string, int> dispatcher(this);
  int sum = 0;
  // The amounts differ by powers of ten, so the sum tells which calls got through: 1 did, 10 had
  // another key and 100 came after the removal.
  dispatcher.AddListener("a", this, [&](const auto&, int amount) { sum += amount; });
  dispatcher.Fire("a", 1);
  dispatcher.Fire("b", 10);
  dispatcher.RemoveListener("a", this);
  dispatcher.Fire("a", 100);
  EXPECT_EQ(sum, 1);
}

struct FramesByOrientation : OrientationListener<Counter> {
  Handle<Counter> Target() override { return target; }
  void ApplyOrientation(Counter& to, const Counter& from) override { to.frames = from.frames; }
  Ref<Counter> target = MakeRef<Counter>();
};

TEST_F(ComponentsTest, AnOrientationWithoutAReferenceIsIgnored) {
  const auto upright = MakeRef<Counter>();
  upright->frames = 7;
  const auto listener = Spawn<FramesByOrientation>([&](auto& made) { made.portrait = upright; });
  listener->OnOrientationChanged({ScreenOrientation::LandscapeLeft});
  // The 7 was copied from the portrait reference before the turn. Landscape has no reference, so
  // neither the target nor the noted orientation changes.
  EXPECT_EQ(listener->target->frames, 7);
  EXPECT_EQ(listener->ComponentOrientation, ScreenOrientation::Portrait);
}

TEST_F(ComponentsTest, ACancelledShareCompletesToo) {
  // The reply has to be scripted before the share starts. Even a failed one raises the completion
  // event within the two frames.
  sdk::StandIn("share").Script(sdk::Reply::Fail);
  const auto sharer = Spawn<NativeTextSharer>();
  bool isComplete = false;
  sharer->OnShareComplete.Subscribe(this, [&] { isComplete = true; });
  sharer->ShareText("Join me");
  Step(2);
  EXPECT_TRUE(isComplete);
  EXPECT_THAT(sdk::StandIn("share").Calls(), ElementsAre("Join me"));
}

TEST_F(ComponentsTest, APhraseFollowsTheLanguageAndTheTablesWin) {
  Services::RegisterInstance<ILocalization>(MakeRef<LocalizationProvider>());
  const Phrase phrase{"Test_Hello", {{Locale::IT, "Ciao"}}};
  const auto label = Spawn<Text>([](Text& text) { text.SetText("before"); });
  Spawn<LocalizedText>([&](LocalizedText& text) {
    text.textField = label;
    text.phrase = phrase;
  });
  Step();
  // The phrase holds an Italian text alone, so the label keeps its own until that language is set.
  EXPECT_EQ(label->GetText(), "before");
  Localization::SetLanguage("it");
  EXPECT_EQ(label->GetText(), "Ciao");
  // The table entry has the phrase's key and wins over its built-in "Ciao". With then puts "Anna"
  // in place of {0}.
  Localization::SetTexts("Italian", {{"Test_Hello", "Salve {0}"}});
  EXPECT_EQ(phrase.With("Anna"), "Salve Anna");
}

}  // namespace
}  // namespace tresk
