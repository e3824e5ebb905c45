/*
 * Keeps the groups of scene objects behind `InvokeWhere`. Registering twice has no further effect,
 * and unregistering from an unknown group does nothing.
 */
#include "app/services/global_object_registry.h"

namespace tresk::app {

void GlobalObjectRegistry::Register(const std::string& category, Node object) {
  auto& objects = categories_[category];
  if (!objects.Contains(object)) objects.Add(std::move(object));
}

void GlobalObjectRegistry::Unregister(const std::string& category, Node object) {
  if (auto* objects = categories_.Find(category)) objects->Remove(object);
}

List<Node> GlobalObjectRegistry::ActiveIn(const std::string& category) {
  auto* objects = categories_.Find(category);
  if (!objects) return {};
  // Destroyed objects are dropped here, before the next line asks the rest whether they are
  // active.
  objects->RemoveAll([](const Node& object) { return !object; });
  // The result is a list of its own, so a called method may register or unregister objects while
  // `InvokeWhere` walks it.
  return objects->Where([](const Node& object) { return object.ActiveInHierarchy(); });
}

}  // namespace tresk::app
