#include "ui/kit/locks.h"

#include <utility>

#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/canvas/canvas_group.h"
#include "ui/animation/animator_proxy.h"
#include "ui/effects/fade_over_time.h"
#include "ui/kit/frames.h"
#include "ui/kit/labels.h"
#include "ui/kit/layout.h"
#include "ui/kit/pictures.h"

namespace tresk::kit {

namespace {

/// The hidden balloon on its own layer under `parent`, with its message and its fade.
std::pair<Piece<BalloonParts>, LockBalloonParts> HiddenBalloon(Node parent, float width) {
  const auto layer = Layer(parent, "LockedBalloon");
  const auto balloon = Balloon(layer, "Balloon", width);
  LockBalloonParts parts{.message = Body(balloon, "Message")};
  auto& group = balloon.node.Add<CanvasGroup>(0.0F);
  group.blocksRaycasts = false;
  auto& fade = balloon.node.Add<ui::FadeOverTime>();
  fade.fadeInTime = fade.fadeOutTime = 0.25F;
  parts.fade = fade;
  return {balloon, parts};
}

}  // namespace

LockBalloonParts LockBalloon(Node parent, Vector2 point, Vector2 offset, float width) {
  const auto [balloon, parts] = HiddenBalloon(parent, width);
  balloon.At(point, offset);
  return parts;
}

LockBalloonParts LockBalloonOver(Node subject, const PointingOptions& options, float width) {
  const auto [balloon, parts] = HiddenBalloon(subject, width);
  PointAt(balloon, subject, options);
  return parts;
}

Handle<ui::AnimatorProxy> LockSwitch(Node node, Clip locked, Clip unlocked) {
  auto& animator = node.Add<Animator>(
      AnimatorController().Switch("Locked", std::move(locked), std::move(unlocked)));
  auto& proxy = node.Add<ui::AnimatorProxy>();
  proxy.animator = animator;
  return proxy;
}

LockedButtonParts LockedButton(Node area) {
  const Node lock = Glyph(area, "Lock", "lock", {.size = 44}).At(anchor::kBottomRight).node;
  // Above the button, their right edges in line, so that it stays within the screen's right column
  // and its tail comes down onto the button; wide enough for "Si sblocca al livello 5" on one line.
  LockedButtonParts parts{.balloon = LockBalloonOver(area, {.gap = 24, .along = 1.f}, 400)};
  parts.animator =
      LockSwitch(area, Clip{anim::Active(true).Of(lock)}, Clip{anim::Active(false).Of(lock)});
  return parts;
}

}  // namespace tresk::kit
