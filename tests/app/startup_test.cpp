/*
 * Drives the app's start from several sides: the graph of loading steps, the opening of the app
 * through its modules, and decks served from a cache, with a check of popup windows at the end.
 * The loading tests hang counting steps under one root node, run the whole graph and read the
 * counters. The startup tests run a game over both transports, and there the order matters:
 * modules are given before sign-in, and a deck is downloaded before the server stops.
 */
#include "app/app_initializer.h"
#include "app/bundles/asset_bundle_manager.h"
#include "app/bundles/decks_manager.h"
#include "app/loading/start_loading_operation.h"
#include "data/startup_module.h"
#include "foundation/preferences/persistent_property.h"
#include "foundation/services/service_locator.h"
#include "navigation/remote_popups/popup_data.h"
#include "platform/base/static.h"
#include "support/engine/engine_test.h"
#include "support/game/signed_in_test.h"

namespace tresk::app {
namespace {

class FakeStep : public AppLoadingOperation {
 public:
  int runs = 0;
  bool fails = false;

 private:
  Promise<> Run() override {
    // Counted before the first wait, so a step that later fails still shows that it was started.
    ++runs;
    co_await NextFrame();
    if (fails) throw IoError("broken");
  }
};

class LoadingGraph : public EngineTest {
 protected:
  Handle<FakeStep> Add(const std::string& name, List<Handle<AppLoadingOperation>> after = {}) {
    auto& step = root.AddChild(name).Add<FakeStep>();
    step.dependencies = std::move(after);
    return step;
  }
  Promise<> Run() {
    const auto outcome = root.Add<StartLoadingOperation>().Run();
    Step(10);
    return outcome;
  }

  Node root = Node::Create("Loading");
};

TEST_F(LoadingGraph, ASharedDependencyRunsOnceAndAFallbackStandsInForAFailure) {
  const auto first = Add("first");
  const auto broken = Add("broken", {first});
  const auto last = Add("last", {first, broken});
  broken->fails = true;
  // The fallback is spawned apart from root. last depends on broken and still runs, so the
  // fallback's success has to count as broken's own.
  broken->fallback = Spawn<FakeStep>();
  EXPECT_EQ(Run().State(), PromiseState::Fulfilled);
  EXPECT_EQ(first->runs, 1);
  EXPECT_EQ(last->runs, 1);
}

TEST_F(LoadingGraph, ACycleIsRefusedBeforeAnythingRuns) {
  const auto a = Add("a");
  // a has to exist before b can name it, so the loop is closed afterwards by setting a's
  // dependencies.
  a->dependencies = {Add("b", {a})};
  EXPECT_EQ(Run().RejectedReason().Message(), "there is a cycle : a -> b -> a");
  EXPECT_EQ(a->runs, 0);
}

const Static<TaskCompletionSource<>> silentModule;

class Startup : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(Startup);

TEST_P(Startup, AModuleThatNeverReportsIsNamedAndARetryWaitsForItAgain) {
  StartSignedOut({[](AppBuilder& app) {
    app.Add(data::StartupModule{"Silent", [] { return silentModule->GetTask(); }});
  }});
  SignInGame();
  const auto initializer = ServiceLocator::AppInitializer();
  const auto opening = initializer->OpenApp();
  ASSERT_TRUE(StepUntil([&] { return opening.State() != PromiseState::Pending; }, 40));
  EXPECT_EQ(opening.RejectedReason().Message(), "Module Initialization Timeout. Missing: Silent, ");
  EXPECT_FALSE(initializer->openAppWasDone);

  const auto retry = initializer->OpenApp();
  Step(5);
  // Set only after the retry has begun, so the retry succeeds by waiting anew and not by finding
  // the module done.
  silentModule->TrySetResult();
  ASSERT_TRUE(StepUntil([&] { return retry.State() != PromiseState::Pending; }, 40));
  EXPECT_EQ(retry.State(), PromiseState::Fulfilled);
  EXPECT_TRUE(initializer->openAppWasDone);
}

TEST_P(Startup, ADownloadedDeckServesFromTheCacheWhileTheServerIsDown) {
  StartGame();
  const auto startDecks = [&] {
    // Unloading what is in memory leaves the second manager, started with the server down, only
    // the cache to find the deck in.
    AssetBundle::UnloadAll();
    ServiceLocator::Provide<data::IAssetBundleManager>(
        Node::Create("Bundles").Add<AssetBundleManager>());
    return Handle(&Node::Create("Decks").Add<DecksManager>());
  };
  BetterPersistentProperty<std::string>("SettingDeck").SetValue("Deck_Night");
  auto decks = startDecks();
  EXPECT_FALSE(decks->IsAvailable("Deck_Night"));
  Await(decks->SetDeck());
  EXPECT_THROW(Await(decks->DownloadDeck("../preferences")), KeyNotFoundError);

  server.Stop();
  decks = startDecks();
  EXPECT_TRUE(decks->IsAvailable("Deck_Night"));
  Await(decks->SetDeck());
  EXPECT_EQ(decks->CurrentDeck().ID, "Deck_Night");
  EXPECT_TRUE(Sprite::Find(decks->CurrentDeck().SpriteName("back")));
}

TEST(PopupWindow, HoldsItsDatesHoursAndDays) {
  const navigation::Interval weekendNights = {
      "2030-06-01T00:00:00Z", "2030-06-09T01:00:00Z", {{"22:00", "02:00"}}, {"sat", "sun"}};
  // 2030-06-01 is a Saturday. The hours wrap past midnight, so 00:00 and 23:30 at the weekend are
  // inside. Monday 01:00 fits the hours but not the days, so the moment's own day decides. The end
  // is exclusive: 00:59:59 on the 9th is in, 01:00:00 is out.
  const std::pair<const char*, bool> cases[] = {
      {"2030-06-01T00:00:00Z", true}, {"2030-06-01T12:00:00Z", false},
      {"2030-06-02T23:30:00Z", true}, {"2030-06-03T01:00:00Z", false},
      {"2030-06-09T00:59:59Z", true}, {"2030-06-09T01:00:00Z", false}};
  for (const auto& [text, inside] : cases) {
    EXPECT_EQ(weekendNights.Contains(DateTime::Parse(text, DateStyle::AdjustToUniversal)), inside)
        << text;
  }
  EXPECT_FALSE((navigation::Interval{"2030-06-01", "soon"}.Deconstruct()));
}

}  // namespace
}  // namespace tresk::app
