#pragma once

#include "platform/engine/animation/animator.h"

namespace tresk::kit {

/// How something comes and goes.
enum class Entrance { Fade, Pop, FromTop, FromBottom, FromLeft, FromRight };

struct ShowHideOptions {
  Entrance entrance = Entrance::Pop;
  /// What "Visible" is at first.
  bool visible = false;
  /// When the clips end; also when they are skipped.
  Action<> onShown;
  Action<> onHidden;
};

// Each of these gives the object its animator, so an object takes only one of them.

/// Follows the bool "Visible", at once while the bool "Animate" is false. Hidden, the object is
/// transparent and takes no touches.
Animator& ShowHide(Node node, const ShowHideOptions& options = {});
/// Comes in by itself whenever it is activated.
Animator& Appear(Node node, Entrance entrance = Entrance::Pop, float delay = 0);
/// Swells and settles at the trigger "Pop", then calls `onEnd`.
Animator& Pop(Node node, const Action<>& onEnd = {});
/// Breathes while that bool is set, as it is at first: for ever, or that many times each time the
/// bool is set or the object shows again.
Animator& Pulse(Node node, const std::string& flag = "Pulse", int times = 0);
/// Rocks on its centre at the trigger "Shake": a lock's answer to a tap on what it keeps closed.
Animator& Shake(Node node);
/// Floats up and down, for ever or that many times, and then rests where it started.
Animator& Bob(Node node, float height = 12, int times = 0);
/// Turns clockwise: for ever, or that many turns each time the object shows, slowing to rest.
Animator& Spin(Node node, float secondsPerTurn, float turns = 0);

/// The clips of an entrance, for controllers of one's own. They move `target`, or else the
/// animator's object.
Clip EnterClip(Entrance entrance, Node target = {}, float delay = 0);
Clip LeaveClip(Entrance entrance, Node target = {});

}  // namespace tresk::kit
