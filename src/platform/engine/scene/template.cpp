/*
 * Builds objects from template functions and clones live ones. Build records the template on each
 * object it makes, and Clone relies on that record to build the same thing again before CopyState
 * brings the copy in line with the original, level by level.
 */
#include "platform/engine/scene/template.h"

#include "platform/base/type_name.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/scene_object.h"

namespace tresk {
namespace {

Node Build(const Template& build, const Node& parent, std::string name,
           Handle<Container> container) {
  if (!build) throw ArgumentNullError("template");
  const BuildScope scope;
  const Node instance = SceneObject::OrActiveScene(parent).AddChild(std::move(name));
  SceneObject::Of(instance).container = std::move(container);
  try {
    build(instance);
  } catch (...) {
    instance.DestroyNow();
    throw;
  }
  // Recorded only once the template has succeeded; BuildLike uses it to tell a templated object
  // from a plain one.
  SceneObject::Of(instance).made = std::make_unique<Template>(build);
  return instance;
}

void CopyPlacement(const Node& original, const Node& copy) {
  copy.SetAnchors(original.AnchorMin(), original.AnchorMax());
  copy.SetPivot(original.Pivot());
  copy.SetSizeDelta(original.SizeDelta());
  copy.SetLocalPosition(original.LocalPosition());
  copy.SetAnchoredPosition(original.AnchoredPosition());
  copy.SetLocalScale(original.LocalScale());
  copy.SetLocalEulerAngles(original.LocalEulerAngles());
}

Node BuildLike(const Node& original, const Node& parent) {
  const SceneObject& object = SceneObject::Of(original);
  return object.made ? Build(*object.made, parent, object.name, object.container)
                     : SceneObject::OrActiveScene(parent).AddChild(object.name);
}

void CopyState(const Node& original, const Node& copy) {
  copy.SetActive(original.ActiveSelf());
  CopyPlacement(original, copy);
  // Children are paired by name, each counterpart being used once, and moved to the end in turn so
  // that the order matches too. If the original has A, B, A and the fresh copy A, A, C, then both
  // A are paired in order, B is built and C is destroyed.
  List<Node> unmatched = copy.Children();
  for (const Node& child : original.Children()) {
    const int index = unmatched.FindIndex([&](const Node& n) { return n.Name() == child.Name(); });
    const Node counterpart = index >= 0 ? unmatched.RemoveAt(index) : BuildLike(child, copy);
    counterpart.SetAsLastSibling();
    CopyState(child, counterpart);
  }
  for (const Node& absent : unmatched) absent.DestroyNow();
  // Runs after the children are matched, so a component copies its state onto a finished subtree.
  for (const auto& component : original.ComponentsView()) component->CopyTo(copy);
}

}  // namespace

Node Instantiate(const Template& build, Node parent, std::string name) {
  return Build(build, parent, std::move(name), {});
}

Node Container::Instantiate(const Template& build, Node parent, std::string name) {
  return Build(build, parent, std::move(name), this);
}

void detail::ThrowMissingComponent(const Node& instance, const std::type_info& type) {
  // The build itself succeeded, so its own cleanup does not cover this case.
  instance.Destroy();
  throw InvalidOperationError("The template of " + instance.Path() + " has no " +
                              ShortTypeName(type));
}

Node Clone(Node original, Node parent) {
  // Spans the scopes that Build opens, so building, copying state and the final move all fall
  // within one.
  const BuildScope scope;
  // Made beside the original and moved after, because `parent` may lie inside the original.
  const Node target = SceneObject::OrActiveScene(parent);
  const Node copy = BuildLike(original, target.IsChildOf(original) ? original.Parent() : target);
  CopyState(original, copy);
  copy.SetParent(target);
  return copy;
}

}  // namespace tresk
