#pragma once

#include <string>
#include <string_view>

#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Operations on scene objects. The switches bear an empty object or component.
struct GameObjectExtension {
  static void SetActiveIfNot(const Node& o, bool v) {
    if (o && o.ActiveSelf() != v) o.SetActive(v);
  }
  static void SetActiveIfNot(const Handle<Component>& c, bool v) {
    if (c) SetActiveIfNot(c->GetNode(), v);
  }
  static void SetActiveIfNot(List<Node> objects, bool v);
  static void SetEnableIfNot(const Handle<Component>& m, bool v) {
    if (m && m->Enabled() != v) m->SetEnabled(v);
  }
  static void SetEnableIfNot(List<Handle<Component>> components, bool v);

  /// From the object's topmost ancestor in its scene down to the object itself.
  static List<Node> GetTransformsPath(Node t);
  /// Their names; empty for an empty object.
  static std::string GetFullPath(const Node& t);
  /// The first of that name, depth first from `parent` itself, hidden ones included.
  static Node FindObject(const Node& parent, std::string_view name);
  /// Whether `t` comes no earlier than the other in the order of the tree.
  static bool IsInFront(const Node& t, const Node& otherTransform);

  /// Keeps the object across scenes, and on a list until `Destroy` or `DestroyAllDDOL`.
  static void DontDestroyOnLoad(const Node& go);
  static void Destroy(const Node& obj);
  static void DestroyAllDDOL();
  static List<Node> GetDDOLObjects();

  template <class T>
  static T& GetOrAddComponent(const Node& o) {
    return o.GetOrAdd<T>();
  }
  template <class T>
  static void DestroyComponent(const Node& o) {
    if (const Handle<T> component = o.Get<T>()) component->Remove();
  }
};

struct TransformExtension {
  static std::string FullPath(const Node& transform, std::string_view separator = "/");
};

}  // namespace tresk::ui
