/*
 * Places the emitters, sets their rate and restarts them for a launch, and stops them on request.
 * The player forwards to its own controller, or to the located one when it has none.
 */
#include "ui/effects/particles_controller.h"

#include "foundation/services/service_locator.h"
#include "platform/engine/particles/particle_system.h"

namespace tresk::ui {

void ParticlesController::LaunchConfetti(ConfettiPosition position, float emissionRate) {
  SetConfettiPosition(position);
  PlayParticleSystems(confettiL, emissionRate);
  PlayParticleSystems(confettiR, emissionRate);
}

void ParticlesController::StopConfetti() {
  for (const auto* systems : {&confettiL, &confettiR}) {
    for (const auto& system : *systems) {
      // `Stop` ends the emission; `Clear` takes away the pieces in flight.
      system->Stop();
      system->Clear();
    }
  }
}

void ParticlesController::SetConfettiPosition(ConfettiPosition position) {
  // A share of the parent's height: 0.5 is the middle, 0.1 near the bottom. The horizontal anchors
  // stay, so left and right keep their sides.
  const float height = position == ConfettiPosition::Center   ? 0.5f
                       : position == ConfettiPosition::Bottom ? 0.1f
                                                              : 1;
  for (const Node& emitter : {rectL, rectR}) {
    if (emitter)
      emitter.SetAnchors({emitter.AnchorMin().x, height}, {emitter.AnchorMax().x, height});
  }
}

void ParticlesController::PlayParticleSystems(const List<Handle<ParticleSystem>>& systems,
                                              float emissionRate) {
  for (const auto& system : systems) {
    system->Stop();
    system->settings.rateOverTime = emissionRate;
    system->Play();
  }
}

void ParticlesPlayer::LaunchConfetti() {
  (controller ? controller : ServiceLocator::ParticlesController())->LaunchConfetti();
}

}  // namespace tresk::ui
