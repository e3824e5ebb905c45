#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/tween/tween.h"

namespace tresk::ui {

/// A glint that grows, turns and shrinks again and again, after pauses of random length.
class ShineAnimation : public Component {
 public:
  float duration = 1;
  float delayMin = 0;
  float delayMax = 1;
  Vector2 minScale;
  Vector2 maxScale = Vector2::One();
  /// Whether each glint also travels between the two markers, which are its siblings.
  bool moveEnabled = false;
  float moveDuration = 1;
  Node startPos;
  Node endPos;

  void OnEnable() override { StartRoutine(Shine()); }
  void OnDisable() override;

 private:
  Routine Shine();
  void OnPathCompleted();

  Tween move_;
};

}  // namespace tresk::ui
