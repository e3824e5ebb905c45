#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {
class ParticleSystem;
}

namespace tresk::ui {

enum class ConfettiPosition { Center, Bottom };

/// Throws confetti over everything, from both sides of the screen.
class ParticlesController : public Component {
 public:
  Node rectL;
  Node rectR;
  List<Handle<ParticleSystem>> confettiL;
  List<Handle<ParticleSystem>> confettiR;

  void LaunchConfetti(ConfettiPosition position = ConfettiPosition::Center,
                      float emissionRate = 50);
  void SetConfettiPosition(ConfettiPosition position);
  /// Ends the confetti at once, those still falling too.
  void StopConfetti();
  /// Starts each afresh, at that many particles a second.
  static void PlayParticleSystems(const List<Handle<ParticleSystem>>& systems, float emissionRate);
};

/// Lets clips and buttons launch confetti.
class ParticlesPlayer : public Component {
 public:
  /// The game's own when unset.
  Handle<ParticlesController> controller;

  void LaunchConfetti();
};

void BuildConfetti(Node confetti);

}  // namespace tresk::ui
