/*
 * Records the panels and scenes that folders register, builds each panel's object with its scene,
 * and opens or closes panels for taps and parts. A registration stores a definition, which
 * ApplyRegistrations later copies to the navigator, and adds a scene builder that ends in
 * BuildOnce. Registrations must therefore be in before ApplyRegistrations runs. The functions for
 * taps first wait for a screen that is still coming in, then check that it is still the current
 * one.
 */
#include "navigation/screens.h"

#include "navigation/legacy/legacy_panel_bridge.h"
#include "navigation/legacy/nav_panel.h"
#include "navigation/navigator.h"
#include "navigation/panels/panel_proxy.h"
#include "platform/engine/canvas/canvas.h"

namespace tresk::navigation {
namespace {

// Register fills in `options.scene` before it stores a definition, so readers of the registry can
// rely on its being set.
struct PanelDefinition {
  std::string id;
  Stackability stackability;
  Template build;
  PanelOptions options;
};

struct PreloadedScene {
  std::string name;
};

struct AlwaysUnloadedScene {
  std::string name;
};

struct DefaultPanel {
  std::string id;
};

/// Its object is the canvas that holds the scene's registered panels.
LegacyPanelDispatcher& DispatcherOf(const Scene& scene) {
  constexpr char kName[] = "Panels";
  // The first call for a scene makes the holder, and later ones find it, so the scene's panels
  // share one dispatcher and one canvas.
  if (const Node holder = scene.Root().Find(kName)) return *holder.Get<LegacyPanelDispatcher>();
  const Node holder = scene.Root().AddChild(kName);
  auto& dispatcher = holder.Add<LegacyPanelDispatcher>();
  dispatcher.mainCanvas = holder.Add<Canvas>(Sorting{"BasePanel"});
  return dispatcher;
}

void Configure(AbstractPanel& panel, const PanelDefinition& definition) {
  panel.stackability = definition.stackability;
  panel.contextProvider = definition.options.provider;
  // The options can switch this flag on but not off: if `build` has set it, a false option leaves
  // it true. The same goes for `cacheContext` below, while the stackability and the provider are
  // overwritten.
  panel.trackHistory |= definition.options.trackHistory;
  if (auto* proxy = dynamic_cast<PanelProxy*>(&panel)) proxy->proxyPanelID = definition.id;
  if (auto* standard = dynamic_cast<Panel*>(&panel)) {
    standard->cacheContext |= definition.options.cacheContext;
    standard->panelGroups.AddRange(definition.options.groups);
  }
}

Node BuildOnce(const Scene& scene, const PanelDefinition& definition) {
  LegacyPanelDispatcher& dispatcher = DispatcherOf(scene);
  // PanelObject may have built this panel already, before the scene's own builder for it runs.
  if (const Node built = dispatcher.GetNode().Find(definition.id)) return built;

  // The object exists under its id before `build` runs. If the build of A asks for B, and B's
  // build asks for A, the second request finds A's unfinished object instead of building it again
  // without end.
  const Node node = dispatcher.GetNode().AddChild(definition.id).Stretch();
  definition.build(node);
  if (const auto older = node.Get<NavPanel>()) {
    // A stackable panel counts as a popup here too, as the flag has just two states.
    older->isPopup = definition.stackability != Stackability::NONE;
    older->cacheContext |= definition.options.cacheContext;
    dispatcher.navPanels.Add(older);
    return node;
  }
  Handle<AbstractPanel> panel = node.Get<AbstractPanel>();
  // An object without a panel gets the standard one, and a standard one passes through PanelOf for
  // its default transition. Another kind of panel is left as `build` made it.
  if (!panel || panel.Is<Panel>()) panel = PanelOf(node);
  Configure(*panel, definition);
  dispatcher.panels.Add(panel);
  return node;
}

void Register(AppBuilder& app, PanelDefinition definition) {
  // Comes before the definition is stored and captured, so both copies name the scene. A panel
  // "Store" without a scene gets the scene "Store".
  if (definition.options.scene.empty()) definition.options.scene = definition.id;
  app.Add(definition);
  app.AddScene(definition.options.scene,
               [definition](Node root) { BuildOnce(*root.GetScene(), definition); });
}

}  // namespace

void AddScreen(AppBuilder& app, std::string id, Template build, PanelOptions options) {
  Register(app, {std::move(id), Stackability::NONE, std::move(build), std::move(options)});
}

void AddPopup(AppBuilder& app, std::string id, Template build, PanelOptions options) {
  Register(app, {std::move(id), Stackability::POPUP, std::move(build), std::move(options)});
}

void AddStackable(AppBuilder& app, std::string id, Template build, PanelOptions options) {
  Register(app, {std::move(id), Stackability::STACKABLE, std::move(build), std::move(options)});
}

void AddPreloadedScene(AppBuilder& app, std::string scene) {
  // Makes the panel container even if no panel is registered in the scene. This copies the name,
  // so it must come before the move below.
  app.AddScene(scene, [](Node root) { DispatcherOf(*root.GetScene()); });
  app.Add(PreloadedScene{std::move(scene)});
}

void AddAlwaysUnloadedScene(AppBuilder& app, std::string scene) {
  app.Add(AlwaysUnloadedScene{std::move(scene)});
}

void SetDefaultPanel(AppBuilder& app, std::string id) { app.Add(DefaultPanel{std::move(id)}); }

Panel& PanelOf(const Node& node) {
  auto& panel = node.GetOrAdd<Panel>();
  // Keeps a transition that was set earlier, such as the one from ShowWithoutAnimation.
  if (!panel.transitionAnimator) panel.transitionAnimator = node.Add<AnimatorTransitionProvider>();
  return panel;
}

void ShowWithoutAnimation(const Node& panel, const Node& content) {
  auto& transition = panel.Add<NoTransitionProvider>();
  transition.content = content;
  content.SetActive(false);
  // Uses GetOrAdd and not PanelOf, which would add an animator transition to a new panel first.
  panel.GetOrAdd<Panel>().transitionAnimator = transition;
}

// The id and the scene must both match, so a panel registered in another scene is not found and
// the call throws. As it builds the panel on demand, the order in which a scene's panels are
// registered doesn't matter for wiring.
Node PanelObject(const Node& neighbour, const std::string& id) {
  const Scene& scene = *neighbour.GetScene();
  for (const PanelDefinition& definition : Registry<PanelDefinition>::All()) {
    if (definition.id == id && definition.options.scene == scene.Name()) {
      return BuildOnce(scene, definition);
    }
  }
  throw ArgumentError(Format("The scene {0} has no panel {1}", scene.Name(), id));
}

// Adds a standard panel if the object has no hooked one yet. A `build` that wants another kind of
// hooked panel must add it before connecting a filler, or the object ends up with both.
HookedPanel& detail::HooksOf(const Node& node) {
  const auto hooks = node.Get<HookedPanel>();
  return hooks ? *hooks : PanelOf(node);
}

void detail::ApplyRegistrations(Navigator& navigator) {
  for (const auto& [id, stackability, build, options] : Registry<PanelDefinition>::All()) {
    navigator.panelDescriptors.Add(
        {id, options.scene, stackability, options.provider, options.owner});
  }
  for (const auto& [name] : Registry<PreloadedScene>::All()) navigator.preloadChain.Add(name);
  for (const auto& [name] : Registry<AlwaysUnloadedScene>::All()) {
    navigator.alwaysUnloadedScenes.Add(name);
  }
  // The last registration wins: after "A" and then "B", the default is "B". With none, the
  // navigator keeps the value it had.
  for (const auto& [id] : Registry<DefaultPanel>::All()) navigator.defaultPanel = id;
}

// A tap on a screen that is still coming in waits until it is in, where the navigator would refuse
// it and the tap would be lost. One on a screen that is being left is refused as before.
Promise<bool> WaitUntilIn() {
  const auto navigator = ServiceLocator::Navigator();
  // Current and next panel are the same while a screen comes in. On the way out of Home to Store
  // they differ, so this returns true at once, and OpenOnceIn has to check for a navigation
  // itself.
  if (const std::string entering = navigator->CurrentPanel;
      navigator->IsNavigating() && navigator->NextPanel == entering) {
    co_await navigator->WaitUntilUnlocked();
    co_return navigator->CurrentPanel == entering;
  }
  co_return true;
}

Promise<> OpenOnceIn(std::string panelID, Ref<IPanelContext> context) {
  if (!co_await WaitUntilIn()) co_return;
  const auto navigator = ServiceLocator::Navigator();
  // Also stops the second of two taps that waited for the same screen, if the first has started a
  // navigation by now.
  if (navigator->IsNavigating()) co_return;
  navigator->Open(std::move(panelID), std::move(context));
}

namespace {

// Back from a screen that is still coming in, as a Resume tapped while the menu opens.
Promise<> BackOnceIn() {
  if (co_await WaitUntilIn()) ServiceLocator::Navigator()->Back();
}

}  // namespace

Action<> Opens(std::string panelID) {
  return {kNoOwner, [panelID] { OpenOnceIn(panelID); }};
}

Action<> GoesBack() {
  return {kNoOwner, [] { BackOnceIn(); }};
}

Promise<> CloseItsPanel(const Component& part) {
  const Node node = part.GetNode();
  const auto navigator = ServiceLocator::Navigator();
  // A part without an object, or a run without a navigator, has nothing to close, so the caller
  // gets a promise that is already fulfilled.
  if (!node || !navigator) return Promise<>::Fulfilled();
  if (const auto panel = node.GetInParent<AbstractPanel>()) return navigator->BackFrom(panel->ID());
  if (const auto older = node.GetInParent<NavPanel>()) return navigator->BackFrom(older->ID());
  return Promise<>::Fulfilled();
}

}  // namespace tresk::navigation
