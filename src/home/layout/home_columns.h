#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::home {

/// Keeps the place under the top bar clear of the buttons at the left edge, which move with the
/// screen's height: what it holds goes on in another column rather than over them.
class HomeTopLeftBound : public Component {
 public:
  /// The place, pinned by its top.
  Node place;
  /// The column beside Play, whose top is the place's floor.
  Node below;

  void LateUpdate() override;
};

}  // namespace tresk::home
