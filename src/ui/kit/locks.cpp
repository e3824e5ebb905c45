#include "ui/kit/locks.h"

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

LockBalloonParts LockBalloon(Node parent, Vector2 point, Vector2 offset, float width) {
  const auto layer = Layer(parent, "LockedBalloon");
  const auto balloon = Balloon(layer, "Balloon", width);
  balloon.At(point, offset);
  LockBalloonParts parts{.message = Body(balloon, "Message")};
  auto& group = balloon.node.Add<CanvasGroup>(0.0F);
  group.blocksRaycasts = false;
  auto& fade = balloon.node.Add<ui::FadeOverTime>();
  fade.fadeInTime = fade.fadeOutTime = 0.25F;
  parts.fade = fade;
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
  LockedButtonParts parts{.balloon = LockBalloon(area, anchor::kLeft, {-330, 0})};
  parts.animator =
      LockSwitch(area, Clip{anim::Active(true).Of(lock)}, Clip{anim::Active(false).Of(lock)});
  return parts;
}

}  // namespace tresk::kit
