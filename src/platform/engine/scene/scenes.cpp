/*
 * Keeps the loaded scenes in one shared Stage and brings them up and down, either at once or
 * through a queue from which RunNextOperation takes one entry per call. A load runs the
 * definitions registered under the name on a new root; an unload tears that root down together
 * with its container. Load and Unload merely queue calls to LoadNow and UnloadNow, so both ways go
 * through the same steps and events.
 */
#include "platform/engine/scene/scenes.h"

#include "platform/base/log.h"
#include "platform/engine/scene/lifecycle.h"
#include "platform/engine/scene/registry.h"

namespace tresk {
namespace {

struct Stage {
  Ref<Scene> persistent;
  List<Ref<Scene>> loaded;
  Handle<Scene> active;
  List<Ref<SceneOperation>> operations;
  Event<Handle<Scene>, LoadSceneMode> sceneLoaded;
  Event<std::string> sceneUnloaded;
  Event<Handle<Scene>, Handle<Scene>> activeSceneChanged;
};

Stage& TheStage() { return Singleton<Stage>(); }

void RequireDefinition(const std::string& name) {
  if (!Scenes::Exists(name)) throw ArgumentError("There is no scene named " + name, "name");
}

// Takes the scene by value, because removing it from the loaded list may drop the last other
// reference. The root goes first, so its objects are destroyed while the container that serves
// them is still there. No event is raised here, as a failed build and Clear come this way too.
void Dismantle(Ref<Scene> scene) {
  TheStage().loaded.Remove(scene);
  scene->Root().DestroyNow();
  scene->GetContainer().Dispose();
  scene->GetContainer().MarkDestroyed();
  scene->MarkDestroyed();
}

// If one definition throws, the whole scene goes, including what earlier definitions built, and
// the caller gets the exception.
void Build(const Ref<Scene>& scene) {
  const BuildScope scope;
  try {
    for (const auto& definition : Registry<SceneDefinition>::All()) {
      if (definition.name == scene->Name()) definition.build(scene->Root());
    }
  } catch (...) {
    Dismantle(scene);
    throw;
  }
}

void UnloadScene(Ref<Scene> scene) {
  Dismantle(scene);
  TheStage().sceneUnloaded.RaiseGuarded(scene->Name());
}

}  // namespace

// The root takes its name from name_, because the argument has been moved from by then; name_ must
// stay declared before root_.
Scene::Scene(std::string name, Handle<Container> parentContainer)
    : name_(std::move(name)),
      root_(Scenes::World().AddChild(name_)),
      container_(MakeRef<Container>(std::move(parentContainer))) {
  root_.SetSizeDelta({});
  SceneObject::Of(root_).scene = this;
  SceneObject::Of(root_).container = container_;
}

Node Scenes::World() { return Lifecycle::Get().World(); }

Handle<Scene> Scenes::Persistent() {
  Stage& stage = TheStage();
  // Made on first use and kept out of the loaded list, so Find and Loaded do not report it and a
  // Single load leaves it standing.
  if (!stage.persistent) stage.persistent = MakeRef<Scene>("Persistent", nullptr);
  return stage.persistent;
}

Handle<Scene> Scenes::Active() { return TheStage().active ? TheStage().active : Persistent(); }

void Scenes::SetActive(Handle<Scene> scene) {
  if (!scene) throw ArgumentNullError("scene");
  const Handle<Scene> before = std::exchange(TheStage().active, scene);
  if (before != scene) TheStage().activeSceneChanged.RaiseGuarded(before, scene);
}

bool Scenes::Exists(std::string_view name) {
  return std::ranges::any_of(Registry<SceneDefinition>::All(),
                             [&](const auto& definition) { return definition.name == name; });
}

Handle<Scene> Scenes::Find(std::string_view name) {
  return TheStage().loaded.FirstOrDefault([&](const auto& scene) { return scene->Name() == name; });
}

List<Handle<Scene>> Scenes::Loaded() { return List<Handle<Scene>>::From(TheStage().loaded); }

Ref<SceneOperation> Scenes::Load(std::string name, LoadSceneMode mode) {
  RequireDefinition(name);
  return Enqueue([name, mode] { LoadNow(name, mode); });
}

Ref<SceneOperation> Scenes::Unload(std::string name) {
  return Enqueue([name] { UnloadNow(name); });
}

Handle<Scene> Scenes::LoadNow(std::string name, LoadSceneMode mode) {
  // Checked before the unloading below, so an unknown name leaves the loaded scenes as they were.
  RequireDefinition(name);
  Stage& stage = TheStage();
  while (mode == LoadSceneMode::Single && !stage.loaded.IsEmpty()) UnloadScene(stage.loaded.Last());

  const auto scene = MakeRef<Scene>(std::move(name), Persistent()->GetContainer());
  stage.loaded.Add(scene);
  // A scene that will be the active one already is while it wakes, so it gets what it creates.
  const Handle<Scene> before = stage.active;
  if (!before) stage.active = scene;
  Build(scene);
  if (!before) stage.activeSceneChanged.RaiseGuarded(before, scene);
  stage.sceneLoaded.RaiseGuarded(scene, mode);
  return scene;
}

void Scenes::UnloadNow(std::string_view name) {
  const Ref<Scene> scene = Find(name);
  if (!scene) return;
  UnloadScene(scene);
  Stage& stage = TheStage();
  // The handle reads as empty once its scene is destroyed. With A, B and C loaded and B active,
  // unloading B makes C active. When none is left, Active falls back on the persistent scene and
  // no change is raised.
  if (!stage.active && !stage.loaded.IsEmpty()) SetActive(stage.loaded.Last());
}

void Scenes::Clear() {
  Stage& stage = TheStage();
  while (!stage.loaded.IsEmpty()) Dismantle(stage.loaded.Last());
  // Goes last, because its container is the parent of the other scenes' containers.
  if (stage.persistent) Dismantle(stage.persistent);
  stage.persistent = nullptr;
  stage.operations.Clear();
}

Event<Handle<Scene>, LoadSceneMode>& Scenes::SceneLoaded() { return TheStage().sceneLoaded; }

Event<std::string>& Scenes::SceneUnloaded() { return TheStage().sceneUnloaded; }

Event<Handle<Scene>, Handle<Scene>>& Scenes::ActiveSceneChanged() {
  return TheStage().activeSceneChanged;
}

std::uint64_t Scenes::StructureVersion() { return Lifecycle::Get().structureVersion; }

std::uint64_t Scenes::PlacementVersion() { return Lifecycle::Get().placementVersion; }

int Scenes::LiveObjects() { return Lifecycle::Get().liveObjects; }

Ref<SceneOperation> Scenes::Enqueue(std::function<void()> work) {
  const auto operation = MakeRef<SceneOperation>();
  operation->work_ = std::move(work);
  TheStage().operations.Add(operation);
  return operation;
}

bool Scenes::HasWaitingOperations() { return !TheStage().operations.IsEmpty(); }

void Scenes::RunNextOperation() {
  if (TheStage().operations.IsEmpty()) return;
  const Ref<SceneOperation> operation = TheStage().operations.RemoveFirst();
  try {
    operation->work_();
  } catch (...) {
    operation->failure_ = ErrorPtr::Current();
    LogUncaught(operation->failure_);
  }
  // Set after a failure as well, so that a routine waiting for the end is released; Failure tells
  // the two outcomes apart.
  operation->done_ = true;
  operation->Completed.RaiseGuarded();
}

}  // namespace tresk
