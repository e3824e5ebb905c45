#pragma once

#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/engine/scene/container.h"

namespace tresk {

/// One builder of a named scene. All that are registered under a name run on the scene's root, in
/// order, so a feature can add its own objects to another folder's scene.
struct SceneDefinition {
  std::string name;
  Template build;
};

/// A loaded scene: a root object, and the container that serves everything under it.
class Scene : public RefCounted {
 public:
  Scene(std::string name, Handle<Container> parentContainer);

  const std::string& Name() const { return name_; }
  const Node& Root() const { return root_; }
  Container& GetContainer() const { return *container_; }

 private:
  std::string name_;
  Node root_;
  Ref<Container> container_;
};

enum class LoadSceneMode {
  Single,  // unloads the others, and becomes the active scene
  Additive,
};

/// A load or an unload that waits for its turn. A routine can `co_await Until(...)` its end.
class SceneOperation : public RefCounted {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1 : 0; }
  /// Why the scene could not be built; it is logged too.
  const ErrorPtr& Failure() const { return failure_; }

  Event<> Completed;

 private:
  friend class Scenes;

  std::function<void()> work_;
  bool done_ = false;
  ErrorPtr failure_;
};

/// Loads and unloads scenes by name.
class Scenes {
 public:
  /// The parent of every scene's root, in the order of loading.
  static Node World();
  /// Holds the objects that outlive scenes. Its container is the parent of all the others.
  static Handle<Scene> Persistent();
  /// Where new objects go; the persistent scene while no other is loaded.
  static Handle<Scene> Active();
  static void SetActive(Handle<Scene> scene);

  static bool Exists(std::string_view name);
  /// The loaded scene of that name, or empty.
  static Handle<Scene> Find(std::string_view name);
  static List<Handle<Scene>> Loaded();

  /// These run in order at the start of the next frames, one a frame. Loading a scene that does not
  /// exist throws `ArgumentError`; unloading one that is not loaded does nothing.
  static Ref<SceneOperation> Load(std::string name, LoadSceneMode mode = LoadSceneMode::Additive);
  static Ref<SceneOperation> Unload(std::string name);
  static Handle<Scene> LoadNow(std::string name, LoadSceneMode mode = LoadSceneMode::Additive);
  static void UnloadNow(std::string_view name);

  /// Destroys every scene, the persistent one too, and drops the operations that wait.
  static void Clear();

  /// The first `T` in any loaded scene.
  template <class T>
  static Handle<T> FindComponent(Inactive inactive = Inactive::Skip) {
    return World().GetInChildren<T>(inactive);
  }

  static Event<Handle<Scene>, LoadSceneMode>& SceneLoaded();
  static Event<std::string>& SceneUnloaded();
  /// With the scene that was active, which may be gone, and the one that is.
  static Event<Handle<Scene>, Handle<Scene>>& ActiveSceneChanged();

  /// Grows whenever an object or a component comes, goes, changes places or is switched on or off.
  static std::uint64_t StructureVersion();
  /// Grows whenever an active object moves, turns or changes size.
  static std::uint64_t PlacementVersion();
  static int LiveObjects();
  /// Whether a load or an unload waits for a frame.
  static bool HasWaitingOperations();

 private:
  friend class FrameLoop;

  static Ref<SceneOperation> Enqueue(std::function<void()> work);
  static void RunNextOperation();
};

}  // namespace tresk
