#pragma once

#include "platform/base/event.h"

namespace tresk {

/// The steps of a frame, in order. Before them the clock ticks, which resumes the routines and
/// tasks that are due. Objects whose destruction was asked for go after `LateUpdate`, and again at
/// the end.
enum class Phase {
  Input,
  Update,
  Animation,
  LateUpdate,
  Layout,
  Meshes,
  Draw,
  EndOfFrame,
};

/// Runs the game one frame at a time. A system that works every frame lives in a `Static` slot and
/// subscribes to its phase; an error that escapes a callback is logged and the frame goes on.
class FrameLoop {
 public:
  static Event<>& On(Phase phase);

  /// Runs one frame, `seconds` of real time after the last.
  static void Step(double seconds);
};

}  // namespace tresk
