#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Keeps a toast's plate off the buttons, the words and the cards' pictures of the screen that
/// it shows over: from its place at rest it moves up or down to the nearest place where it covers
/// none of them, within the screen, and stays there while that place stays clear. Where none is,
/// it covers plain background and pictures rather than a word or a button, and keeps below the
/// top bar, off the player's name and balances. What a popup covers does not count.
class ToastPlace : public Component {
 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  /// How far from its place at rest the plate stands, in world units.
  float worldOffset_ = 0;
  Vector2 rest_;
};

}  // namespace tresk::ui
