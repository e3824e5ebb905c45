#pragma once

#include <vector>

#include "platform/engine/input/pointer_events.h"

namespace tresk {

/// Turns the pointer's presses, moves and releases into the events of pointer_events.h.
class PointerDispatcher {
 public:
  /// How far a press may wander and still be a tap, in canvas units.
  static constexpr float kDragThreshold = 12;

  void Press(Vector2 position);
  /// Only between a press and its release. `passed` are the positions that the pointer went
  /// through on its way there, since the last move, when they were taken together.
  void Move(Vector2 position, const std::vector<Vector2>& passed = {});
  void Release(bool cancelled);
  static void Scroll(Vector2 position, Vector2 notches);

 private:
  void Hover(const Node& hit);
  void EndPress();
  bool HasLeftThreshold() const;
  void BeginDrag();
  void Drag();

  PointerEvent event_;
  Node pressed_;
  Node clickTarget_;
  std::vector<Node> hovered_;
};

}  // namespace tresk
