/*
 * Switches scene objects and components, searches the tree and keeps a list of objects that
 * outlive their scene. `GetTransformsPath` underlies both the full names and the comparison of
 * order. `ddolObjects` is shared by the whole program, and `DontDestroyOnLoad`, `Destroy` and
 * `DestroyAllDDOL` keep it up to date.
 */
#include "ui/objects/game_object_extension.h"

#include "platform/base/format.h"
#include "platform/engine/scene/scenes.h"

namespace tresk::ui {
namespace {

const Static<List<Node>> ddolObjects;

}  // namespace

void GameObjectExtension::SetActiveIfNot(List<Node> objects, bool v) {
  for (const Node& o : objects) SetActiveIfNot(o, v);
}

void GameObjectExtension::SetEnableIfNot(List<Handle<Component>> components, bool v) {
  for (const Handle<Component>& m : components) SetEnableIfNot(m, v);
}

List<Node> GameObjectExtension::GetTransformsPath(Node t) {
  List<Node> path;
  // Stops below the world node, which is therefore never part of a path.
  for (; t && t.Parent() != Scenes::World(); t = t.Parent()) path.Add(t);
  return path.Reversed();
}

std::string GameObjectExtension::GetFullPath(const Node& t) {
  return TransformExtension::FullPath(t);
}

Node GameObjectExtension::FindObject(const Node& parent, std::string_view name) {
  if (parent.Name() == name) return parent;
  for (const Node& child : parent.ChildrenView()) {
    if (Node found = FindObject(child, name)) return found;
  }
  return {};
}

bool GameObjectExtension::IsInFront(const Node& t, const Node& otherTransform) {
  if (!otherTransform) return true;
  const auto places = [](const Node& node) {
    return GetTransformsPath(node).Select(&Node::SiblingIndex);
  };
  // Compares sibling indices from the top down: {0, 2} comes after {0, 1, 5}, and a child after
  // its parent, whose path is shorter. An object compared with itself gives true.
  return places(t).Items() >= places(otherTransform).Items();
}

void GameObjectExtension::DontDestroyOnLoad(const Node& go) {
  go.KeepAcrossScenes();
  ddolObjects->Add(go);
}

void GameObjectExtension::Destroy(const Node& obj) {
  ddolObjects->Remove(obj);
  obj.Destroy();
}

void GameObjectExtension::DestroyAllDDOL() {
  // Empties the list before destroying anything, so the loop does not walk a list that a
  // destruction might change.
  for (const Node& kept : std::exchange(*ddolObjects, {})) kept.Destroy();
}

List<Node> GameObjectExtension::GetDDOLObjects() { return *ddolObjects; }

std::string TransformExtension::FullPath(const Node& transform, std::string_view separator) {
  return Join(separator, GameObjectExtension::GetTransformsPath(transform).Select(&Node::Name));
}

}  // namespace tresk::ui
