#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::home {

/// Keeps the place under the top bar clear of the buttons at the left edge, which move with the
/// screen's height, and of those at the top right: what it holds goes on in another column rather
/// than over the first, and the whole place grows smaller rather than over the second.
class HomeTopLeftBound : public Component {
 public:
  /// The place, pinned by its top left corner.
  Node place;
  /// The column beside Play, whose top is the place's floor.
  Node below;
  /// The place at the top right, whose left edge is the place's wall.
  Node beside;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  /// Only ever lessened while home shows, so that it settles.
  float scale_ = 1;
};

}  // namespace tresk::home
