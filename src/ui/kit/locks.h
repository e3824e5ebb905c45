#pragma once

#include <string>

#include "platform/engine/animation/clip.h"
#include "ui/kit/frames.h"
#include "ui/kit/piece.h"

namespace tresk {
class Text;
namespace ui {
class AnimatorProxy;
class FadeOverTime;
}  // namespace ui
}  // namespace tresk

// What a feature that the player's level has not opened yet shows over its button: the lock, the
// balloon that a tap brings to say what opens it, and the face that changes once it opens.
namespace tresk::kit {

struct LockBalloonParts {
  /// Tells what opens the feature.
  Handle<Text> message;
  /// Shows and hides the balloon.
  Handle<ui::FadeOverTime> fade;
};
/// A hidden balloon over its parent, on a layer of its own that takes no touches, placed at
/// `point` of the parent, moved by `offset`.
LockBalloonParts LockBalloon(Node parent, Vector2 point, Vector2 offset, float width = 320);
/// The same balloon standing beside `subject` wherever that stands, its tail toward it.
LockBalloonParts LockBalloonOver(Node subject, const PointingOptions& options, float width = 320);

/// The animator on `node` that shows `locked` while its "Locked" holds and `unlocked` otherwise,
/// behind the proxy that a lock drives.
Handle<ui::AnimatorProxy> LockSwitch(Node node, Clip locked, Clip unlocked);

struct LockedButtonParts {
  LockBalloonParts balloon;
  Handle<ui::AnimatorProxy> animator;
};
/// A round button's lock at its lower right corner, shown while it is locked, and the balloon to
/// its left.
LockedButtonParts LockedButton(Node area);

}  // namespace tresk::kit
