/*
 * Builds two particle emitters, one on each side of a covering canvas, and hands them to a
 * controller. Nothing here sets an emission rate or starts them; the controller does both on
 * launch.
 */
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/particles/particle_system.h"
#include "ui/effects/particles_controller.h"
#include "ui/kit/theme.h"

namespace tresk::ui {
namespace {

Handle<ParticleSystem> AddCannon(Node emitter, float direction) {
  using namespace kit::color;
  return emitter.Add<ParticleSystem>(ParticleSettings{
      .sprite = Sprite::Load("ui/effects/confetti"),
      .colors = {kGold, kRed, kGreen, kBlue, kCream},
      .duration = 1.2f,
      .lifetime = {2.2f, 3.2f},
      .size = {20, 34},
      .speed = {600, 1700},
      .direction = direction,
      .spread = 20,
      .rotation = {0, 360},
      .spin = {-240, 240},
      .tumble = {200, 600},
      .gravity = 620,
      .drag = 1.9f,
  });
}

}  // namespace

void BuildConfetti(Node confetti) {
  confetti.Add<Canvas>(Sorting{"Over All", 900}).receivesTouches = false;
  auto& controller = confetti.Add<ParticlesController>();
  // The emitters stand 20 units beyond the edges, which still holds when the controller moves
  // their anchors up or down.
  controller.rectL = confetti.AddChild("Left").Place(anchor::kLeft, {-20, 0}, {});
  controller.rectR = confetti.AddChild("Right").Place(anchor::kRight, {20, 0}, {});
  // 62 and 118 mirror each other about 90, so the two sides throw inwards.
  controller.confettiL = {AddCannon(controller.rectL, 62)};
  controller.confettiR = {AddCannon(controller.rectR, 118)};
}

}  // namespace tresk::ui
