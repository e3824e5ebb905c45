#pragma once

#include <functional>
#include <string>

#include "platform/engine/scene/component.h"

namespace tresk {

/// A function that furnishes a new, empty object: its components, its children and their wiring.
using Template = std::function<void(Node)>;

/// Builds a new last child of `parent` (of the active scene when that is empty), then injects and
/// wakes its components. If the template throws, nothing is left behind.
Node Instantiate(const Template& build, Node parent = {}, std::string name = "Instance");

namespace detail {
[[noreturn]] void ThrowMissingComponent(const Node& instance, const std::type_info& type);
}

/// The same, for the `T` that the template puts on the new object.
template <class T>
Handle<T> Instantiate(const Template& build, Node parent = {}, std::string name = "Instance") {
  const Node instance = Instantiate(build, std::move(parent), std::move(name));
  if (Handle<T> component = instance.Get<T>()) return component;
  detail::ThrowMissingComponent(instance, typeid(T));
}

/// A copy of a live object and all below it, as the last child of `parent`. What was made from a
/// template is built from it again; then the copy takes the original's names, rectangles and active
/// flags, and each component hands over its state through `CopyTo`.
Node Clone(Node original, Node parent = {});

}  // namespace tresk
