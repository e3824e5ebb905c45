#pragma once

#include <memory>

#include "platform/engine/scene/template.h"

namespace tresk {

/// What a `Node` points to. Only the files of this folder see it.
struct SceneObject : RefCounted {
  static Node Create(std::string name, SceneObject* parent);
  static SceneObject& Of(const Node& node) { return *node.object_; }
  /// An empty parent stands for the active scene; a destroyed one stays an error.
  static Node OrActiveScene(const Node& parent);
  Node AsNode() { return Node(this); }

  void Link(SceneObject& newParent);
  void Unlink();
  /// Ends the life of this object and all below it, calling nobody.
  void Release();

  /// Recomputes the rectangle from the anchors, here and wherever that matters below.
  void RefreshRect();
  void MarkMoved();
  void RefreshWorld();
  Vector2 ParentAnchorPoint() const;
  Affine LocalMatrix() const;

  Ref<SceneObject> self;  // an object lives until it is destroyed, whoever points to it
  int* census = nullptr;  // the count of live objects
  std::uint64_t id = 0;
  std::string name;
  SceneObject* parent = nullptr;
  std::vector<Node> children;
  std::vector<Ref<Component>> components;

  Handle<Scene> scene;             // on the root of a scene
  Handle<Container> container;     // injects everything below, unless a nearer one does
  std::unique_ptr<Template> made;  // the template that built it

  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool dying = false;

  Vector2 anchorMin = anchor::kCenter;
  Vector2 anchorMax = anchor::kCenter;
  Vector2 pivot = anchor::kCenter;
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 scale{1, 1};
  Vector3 eulerAngles;
  float depth = 0;

  Rect rect{-50, -50, 100, 100};
  Affine world;
  float worldDepth = 0;
  std::uint32_t worldVersion = 0;
  bool moved = true;  // `world` is stale; then so is that of every descendant
};

}  // namespace tresk
