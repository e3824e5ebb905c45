/*
 * Checks four small services of the app, each added to a plain node. The registry calls a
 * component's method on a named group of objects, the configuration weighs saved sections against
 * its own by version, the panel creator keeps what it has built, and the loading screen shows a
 * caption. What a service needs beforehand, such as saved preferences or a panel template, is put
 * in place before the call that uses it.
 */
#include "app/services/dynamic_panel_creator.h"
#include "app/services/global_object_registry.h"
#include "app/services/loading_screen_with_text.h"
#include "app/services/novrise_tresk_config.h"
#include "navigation/panels/panel.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/screen.h"
#include "support/engine/canvas_test.h"
#include "support/engine/engine_test.h"

namespace tresk::app {
namespace {

// Adds the amount it is given, so the total shows a doubled call as well as a missing one.
class Counter : public Component {
 public:
  void Add(int amount) { count += amount; }

  int count = 0;
};

using AppServices = EngineTest;

TEST_F(AppServices, TheRegistryReachesOnlyActiveObjectsThatPassTheCondition) {
  auto& registry = Node::Create("Registry").Add<GlobalObjectRegistry>();
  const Node shown = Node::Create("Shown");
  const Node hidden = Node::Create("Hidden");
  const Node refused = Node::Create("Refused");
  const Node gone = Node::Create("Gone");
  auto& counter = shown.Add<Counter>();
  hidden.Add<Counter>();
  refused.Add<Counter>();
  gone.Add<Counter>();
  hidden.SetActive(false);
  // "shown" is registered twice but must be called once: its count below is 2, not 4.
  for (const Node& object : {shown, hidden, refused, gone, shown}) {
    registry.Register("counters", object);
  }
  // Destroyed after it was registered, so the registry still has an entry whose object is gone and
  // must skip it.
  gone.DestroyNow();
  const auto notRefused = [&](Node object) { return object != refused; };

  registry.InvokeWhere("counters", notRefused, &Counter::Add, 2);
  registry.InvokeWhere("nobody", notRefused, &Counter::Add, 5);
  EXPECT_EQ(counter.count, 2);
  EXPECT_EQ(hidden.Get<Counter>()->count, 0);
  EXPECT_EQ(refused.Get<Counter>()->count, 0);

  // One call removes the object although it was registered twice, so its count stays at 2.
  registry.Unregister("counters", shown);
  // An empty condition lets every active object through: "refused" now goes from 0 to 2, while
  // "hidden" is still inactive.
  registry.InvokeWhere("counters", {}, &Counter::Add, 2);
  EXPECT_EQ(counter.count, 2);
  EXPECT_EQ(refused.Get<Counter>()->count, 2);
}

TEST_F(AppServices, ASavedSectionOfAHigherVersionWinsUntilAReset) {
  // The sections are judged one by one: version 3 beats the built-in 0, while -1 doesn't, so
  // firstIap keeps version 0.
  const auto saved = R"({"milestones": {"version": 3, "elements": {"tableId": "Table_2"}},
                         "firstIap": {"version": -1, "elements": {"shortCode": "old"}}})";
  // Both preferences must be set before the component is added, as it has loaded them by the time
  // Add returns.
  Preferences::SetString("treskLastAppVersion", Application::Version());
  Preferences::SetString("treskLocalConfigs", saved);
  auto& config = Node::Create("Config").Add<Novrise_TreskConfig>();
  EXPECT_EQ(config.milestones.version, 3);
  EXPECT_EQ(config.milestones.elements["tableId"].AsString(), "Table_2");
  EXPECT_EQ(config.firstIap.version, 0);

  Novrise_TreskConfig::ForceReset();
  // The saved text is put back after the reset, so it is the reset and not a missing text that
  // makes Load keep version 0.
  Preferences::SetString("treskLocalConfigs", saved);
  config.Load();
  EXPECT_EQ(config.milestones.version, 0);
  EXPECT_EQ(Preferences::GetString("treskLastAppVersion"), Application::Version());
}

TEST_F(AppServices, ADynamicPanelIsMadeOnceUntilItIsDestroyed) {
  int builds = 0;
  Registry<DynamicPanelTemplate>::Add({"Offers", [&](Node node) {
                                         ++builds;
                                         node.Add<navigation::Panel>();
                                       }});
  auto& creator = Node::Create("Creator").Add<DynamicPanelCreator>();
  // The panel is asked for as "OffersProxy" but built from the template "Offers"; this entry links
  // the two names.
  creator.loadParameters.Set("OffersProxy", {.objectName = "Offers"});

  const auto first = creator.CreatePanel("OffersProxy");
  Step(1);
  const auto again = creator.CreatePanel("OffersProxy");
  Step(1);
  EXPECT_EQ(first.Result().Get(), again.Result().Get());
  // This only tells the creator that the panel is gone, which is enough for the next request to
  // build a second one.
  creator.OnPanelDestroyed("OffersProxy");
  creator.CreatePanel("OffersProxy");
  Step(1);
  EXPECT_EQ(builds, 2);
  // An unknown name is refused at once, with no frame in between.
  EXPECT_EQ(creator.CreatePanel("Unknown").State(), PromiseState::Rejected);
}

using CaptionedLoading = CanvasTest;

TEST_F(CaptionedLoading, CoversTheGameWithItsTextUntilHidden) {
  Screen::Resize({450, 800});
  const Node node = Node::Create("Loading");
  BuildLoadingScreenWithText(node);
  auto& screen = *node.Get<LoadingScreenWithText>();
  screen.Show("Loading the tables");
  Step(30);
  Shot("loading_with_text");
  EXPECT_EQ(screen.caption->GetText(), "Loading the tables");
  EXPECT_TRUE(screen.cover.ActiveInHierarchy());
  screen.Hide();
  // Checks the cover's own switch and not its parents', right after Hide and without another
  // frame.
  EXPECT_FALSE(screen.cover.ActiveSelf());
}

}  // namespace
}  // namespace tresk::app
