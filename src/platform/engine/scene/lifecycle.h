#pragma once

#include "platform/engine/scene/scene_object.h"

namespace tresk {

/// Owns the tree of objects and takes their components through their callbacks. Only the engine's
/// own files use it. Any callback may destroy or move anything, so each walk works on a copy.
class Lifecycle {
 public:
  static Lifecycle& Get();
  ~Lifecycle();

  const Node& World();

  void Adopt(SceneObject& object, Ref<Component> component);
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  /// Brings the subtree in line after its active flag or its parent changed.
  static void RefreshActive(SceneObject& object);
  /// Calls whichever of `Awake`, `OnEnable` and `OnDisable` is due.
  static void Reconcile(Component& component);
  static void Notify(SceneObject& object, detail::ComponentCallback callback);
  static void Broadcast(const Node& top, const std::function<void(Component&)>& call);

  void DestroyLater(Node node) { doomedNodes_.push_back(std::move(node)); }
  void RemoveLater(Component& component) { doomedComponents_.emplace_back(&component); }
  static void Destroy(SceneObject& object);
  void DestroyDoomed();
  /// Ends the life of a component without calling it.
  static void Retire(Component& component);

  /// When `only` is given, only the components of its subtree are called.
  void RunUpdates(const Node& only = {});
  void RunLateUpdates(const Node& only = {});

  std::uint64_t lastId = 0;
  int liveObjects = 0;
  std::uint64_t structureVersion = 0;
  std::uint64_t placementVersion = 0;

 private:
  static void Inject(Component& component);
  static void Finish(Component& component);
  static void Remove(Component& component);
  void Schedule(Component& component);
  void RunStarts();
  void Tick(bool Component::* wanted, detail::ComponentCallback callback, const Node& only);

  Node world_;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> pending_;
  std::vector<Ref<Component>> starting_;
  std::vector<Ref<Component>> ticking_;
  std::vector<Node> doomedNodes_;
  std::vector<Ref<Component>> doomedComponents_;
};

}  // namespace tresk
