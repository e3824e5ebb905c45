#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::match {

/// Keeps the whole table in the room that its screen leaves it, above the advertising banner.
/// Where that room is lower than the table is laid out for, the felt and all on it shrink alike.
class TableFit : public Component {
 public:
  /// The table is laid out for this much room, in canvas units.
  static constexpr float kLaidOutWidth = 720;
  static constexpr float kLaidOutHeight = 1280;

  /// The layers that shrink together: the felt, the cards over it, and the buttons on it.
  List<Node> layers;

  void Start() override { Fit(); }
  void OnRectChanged() override { Fit(); }

 private:
  /// What the layers are shrunk by, 1 where there is room enough.
  float Scale() const;
  void Fit() const;
};

}  // namespace tresk::match
