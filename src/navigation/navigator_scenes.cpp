// The navigator's start-up, and the scenes that it loads, caches and unloads.

#include "foundation/logging/simple_logger.h"
#include "navigation/navigator.h"
#include "platform/base/scope_guard.h"

namespace tresk::navigation {
namespace {

// Makes an operation awaitable: its failure is read only once it is done, and is then thrown into
// the awaiting caller.
Task<> Ended(Ref<SceneOperation> operation) {
  co_await PollUntil(kNoOwner, [operation] { return operation->IsDone(); });
  if (operation->Failure()) operation->Failure().Throw();
}

}  // namespace

void Navigator::Start() { Initialize().Forget(); }

Task<> Navigator::Initialize() {
  Scenes::ActiveSceneChanged().Subscribe(this, [this](Handle<Scene>, Handle<Scene> active) {
    OnSceneActivated.RaiseGuarded(active->Name());
  });
  // Settled hands back a failure as a value, so both outcomes settle preload_, on which
  // WaitForPreload depends.
  const auto preloaded = co_await Settled(PreloadScenes());
  if (!preloaded) {
    ServiceLocator::Log()->LogException(preloaded.Error());
    co_return preload_.Reject(preloaded.Error());
  }
  preload_.Fulfill();
  // A request that waited for the preload has taken the default panel's place.
  if (defaultPanel.empty() || !NextPanel.empty()) co_return;
  Open(defaultPanel, {.skipTransitionAnimation = true});
}

Task<> Navigator::PreloadScenes() {
  // Iterates over a copy, as the chain could change during the waits. The first failure ends the
  // loop, so preloadCount_ equals the number of leading entries that are loaded.
  for (const std::string& name : List(preloadChain)) {
    co_await TakeSceneLock();
    co_await LoadAndRecord(name, false, false);
    ++preloadCount_;
  }
}

float Navigator::PreloadProgress() const {
  if (preload_.Promise().State() == PromiseState::Fulfilled) return 1;
  // With 1 of 4 scenes loaded this gives 0.25. The minimum of 1 avoids dividing by zero for an
  // empty chain.
  return static_cast<float>(preloadCount_) / static_cast<float>(std::max(preloadChain.Count(), 1));
}

Promise<> Navigator::WaitForPreload(std::string sceneName, bool enablePartialPreload) {
  const Promise<> whole = preload_.Promise();
  if (!enablePartialPreload) co_return co_await whole;

  // Counts the scenes up to and including this one: the third has index 2 and needs 3. An index of
  // -1 gives 0, so no wait.
  const int needed = preloadChain.IndexOf(sceneName) + 1;
  while (preloadCount_ < needed) {
    // After a failed preload the count no longer grows, and without this check the loop would not
    // end.
    if (whole.State() == PromiseState::Rejected) whole.RejectedReason().Throw();
    co_await NextFrame();
  }
}

Promise<> Navigator::LoadScene(std::string sceneName, bool forceReload, bool canUnload) {
  // A scene that is loaded already waits for no turn: the unloads of others under way, which a
  // navigation's end starts, would hold back a popup opened from it by a frame or more each. An
  // unload under way skips what a navigation targets.
  if (const SceneData* loaded = loadedScenes_.Find(sceneName);
      !forceReload && loaded && loaded->scene) {
    // Moves the name to the recent end of the cache, as ScenesToUnload takes from the front. A
    // scene outside the cache stays outside.
    if (sceneCache_.Remove(sceneName)) sceneCache_.Add(sceneName);
    co_return;
  }
  co_await TakeSceneLock();
  // Looked up again, because whoever held the lock meanwhile may have loaded or unloaded this
  // scene.
  const SceneData* record = loadedScenes_.Find(sceneName);
  if (forceReload || !record || !record->scene) {
    co_return co_await LoadAndRecord(sceneName, forceReload, canUnload);
  }
  // LoadAndRecord, which otherwise releases the lock, is not reached on this path.
  loading_ = false;
  if (sceneCache_.Remove(sceneName)) sceneCache_.Add(sceneName);
}

// Loads and unloads take turns.
Task<> Navigator::TakeSceneLock() {
  while (loading_) co_await NextFrame();
  loading_ = true;
}

// Releases the scene lock, which the caller has taken.
Task<> Navigator::LoadAndRecord(std::string sceneName, bool forceReload, bool canUnload) {
  {
    // The block ends before OnSceneLoaded is raised, so handlers find the lock free. A failed load
    // releases it too.
    const ScopeGuard release([this] { loading_ = false; });
    if (forceReload) co_await Ended(Scenes::Unload(sceneName));
    if (!Scenes::Find(sceneName)) co_await Ended(Scenes::Load(sceneName));
    ServiceLocator::Log()->Verbose("[Navigator] Scene loaded: {0}", sceneName);
    Record(Scenes::Find(sceneName), canUnload);
  }
  OnSceneLoaded.RaiseGuarded(sceneName);
}

void Navigator::Record(const Handle<Scene>& scene, bool canUnload) {
  const std::string& name = scene->Name();
  const auto dispatcher = FindDispatcher(*scene);
  if (!dispatcher) throw InvalidOperationError("The scene " + name + " has no panel dispatcher");
  // Descriptors are added once per scene name; a reload does not add them again.
  if (scenePanelDescriptors_.Add(name)) {
    for (const PanelDescriptor& descriptor : dispatcher->GetDescriptors()) AddPanel(descriptor);
  }
  loadedScenes_.Set(name, {scene, dispatcher, canUnload});
  sceneCache_.Remove(name);
  if (canUnload) sceneCache_.Add(name);
}

List<std::string> Navigator::ScenesToUnload(const NavigationArgs& args) const {
  const int kept = args.unloadCachedScenes ? 0 : sceneCacheSize;
  // With 5 cached scenes and a sceneCacheSize of 3, the 2 least recently used are taken.
  List<std::string> names = sceneCache_.Take(sceneCache_.Count() - kept);
  names.AddRange(alwaysUnloadedScenes);
  // Perform has already moved the previous CurrentPanel into LastPanel, so this is the panel just
  // left.
  if (const auto left = GetPanelDescriptor(LastPanel); left && args.unloadCurrentScene) {
    names.Add(left->Scene);
  }
  names.Add(args.unloadScene);
  return names.Distinct().Where(
      [this](const auto& name) { return loadedScenes_.Contains(name) && !IsSceneInUse(name); });
}

Task<> Navigator::UnloadScenes(List<std::string> sceneNames) {
  if (sceneNames.IsEmpty()) co_return;
  co_await TakeSceneLock();
  const ScopeGuard release([this] { loading_ = false; });
  for (const std::string& name : sceneNames) {
    // A later navigation may have come to need it while this waited.
    if (IsSceneInUse(name)) continue;
    sceneCache_.Remove(name);
    // The record goes before the unload is awaited. Otherwise LoadScene's shortcut could accept a
    // scene that is halfway gone instead of waiting for the lock.
    if (!loadedScenes_.Remove(name)) continue;
    co_await Ended(Scenes::Unload(name));
    ServiceLocator::Log()->Verbose("[Navigator] Scene unloaded: {0}", name);
    OnSceneUnloaded.RaiseGuarded(name);
  }
}

bool Navigator::IsSceneInUse(const std::string& sceneName) const {
  // The target's panel joins the visibility stack only after its entrance, so until then this
  // check protects its scene. targetScene_ keeps its value afterwards and counts only while
  // locked.
  if (locked && sceneName == targetScene_) return true;
  return visibilityStack_.Any([&](const auto& entry) { return entry.panel.Scene == sceneName; });
}

IPanelDispatcher& Navigator::DispatcherOf(const PanelDescriptor& panel) const {
  return *loadedScenes_.At(panel.Scene).dispatcher;
}

Handle<IPanel> Navigator::GetPanel(const PanelDescriptor& panel) const {
  return DispatcherOf(panel).GetPanel(panel.ID);
}

}  // namespace tresk::navigation
