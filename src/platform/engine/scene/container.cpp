/*
 * Finds, makes and ends services: a lookup tries this container and then its parents, and a
 * binding without a value is made on the spot and kept.
 */
#include "platform/engine/scene/container.h"

#include "platform/base/log.h"
#include "platform/base/type_name.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/scenes.h"

namespace tresk {

std::string Container::Key::ToString() const {
  std::string name = ShortTypeName(*type);
  if (name.ends_with('*')) name.pop_back();
  return id.empty() ? name : name + " \"" + id + "\"";
}

const std::any* Container::Lookup(const Key& key) {
  const auto found = bindings_.find(key);
  // The parent makes and owns what is bound there, so it outlives this container's `Dispose`.
  if (found == bindings_.end()) return parent_ ? parent_->Lookup(key) : nullptr;
  Binding& binding = found->second;
  if (binding.value.has_value()) return &binding.value;
  // `BindLazy` stores the value before it injects the service, so a cycle through `Inject` finds
  // it above; one through constructors ends here.
  if (std::exchange(binding.making, true)) {
    throw InvalidOperationError(key.ToString() + " needs itself to be made");
  }
  try {
    binding.make(*this, binding.value);
  } catch (...) {
    binding.making = false;
    binding.value.reset();
    throw;
  }
  return &binding.value;
}

const std::any& Container::Require(const Key& key) {
  if (const std::any* value = Lookup(key)) return *value;
  throw InvalidOperationError("Nothing is bound as " + key.ToString());
}

void Container::Dispose() {
  while (!endings_.empty()) {
    const auto end = std::move(endings_.back());
    // Taken off before it runs, so an ending that makes another service has that one ended next.
    endings_.pop_back();
    RunCallback(end);
  }
  // Handles expire only after the last ending, so services can still reach each other in
  // `Dispose`.
  for (const auto& service : std::exchange(owned_, {})) {
    if (service) service->MarkDestroyed();
  }
  bindings_.clear();
}

Container& ContainerOf(const Node& node) {
  for (const SceneObject* object = &SceneObject::Of(node); object; object = object->parent) {
    if (object->container) return *object->container;
  }
  return Scenes::Persistent()->GetContainer();
}

}  // namespace tresk
