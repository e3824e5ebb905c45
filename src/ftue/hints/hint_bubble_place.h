#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk::ftue {

/// Keeps a hint's bubble, where it stands beside its button, clear of the names of the buttons
/// around it: it slides along the button's side, beside it up or down, above or below it
/// sideways, no further than its tail still meets the button, and stays within the screen. The
/// buttons are found by name on the bubble's screen, as they are laid out now: their places and
/// the length of their names change with the screen's size and language.
class HintBubblePlace : public Component {
 public:
  /// The hinted button, which the tail points at.
  Node button;
  Node tail;
  /// Beside the button, the bubble slides up and down; above or below it, sideways.
  bool sideways = false;
  /// The buttons whose names (their texts), and whose hints' bubbles and markers, stay in sight.
  List<std::string> clearOf;

  void Awake() override;
  void LateUpdate() override;

 private:
  /// The rectangles, in the space of the bubble's parent, that the bubble must not cover.
  List<Rect> Obstacles();
  /// How far from its place at rest the bubble stands, along its axis.
  float Slide(const Rect& atRest, const List<Rect>& obstacles) const;

  Vector2 rest_;
  Vector2 tailRest_;
  List<Node> found_;
};

}  // namespace tresk::ftue
