#pragma once

#include <string>
#include <string_view>

#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Keeps exactly one of a list of objects active.
class ActiveChildSelector : public Component {
 public:
  List<Node> children;

  /// An index that names none hides them all, and gives an empty object.
  Node Select(int index) { return Select(children.At(index).ValueOrDefault()); }
  Node Select(Node state) {
    for (const Node& child : children) child.SetActive(child == state);
    return state;
  }
  /// The first that has a `T`; throws `InvalidOperationError` when none has.
  template <class T>
  Handle<T> Select() {
    return Select(children.First([](const Node& child) { return !!child.Get<T>(); }))
        .template Get<T>();
  }
  /// Takes all the children of its own object.
  void SetupChildren() { children = GetNode().Children(); }
};

/// Shows the objects of one named layer, and hides those of the others.
class UILayerController : public Component {
 public:
  struct Layer {
    std::string name;
    List<Node> gameObjects;
  };

  List<Layer> layers;

  void Open(std::string_view layerName) {
    for (const Layer& layer : layers) {
      for (const Node& object : layer.gameObjects) object.SetActive(layer.name == layerName);
    }
  }
  void CloseAll() { Open({}); }
};

/// A host for routines, or a mark to search for.
class EmptyMonoBehaviour : public Component {};

/// Marks an object that only stands in for others while a screen is being designed.
class PlaceholderObject : public Component {};

}  // namespace tresk::ui
