#pragma once

#include <array>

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

  /// Where the last frame's time went, in milliseconds by the clock: the tick with the routines
  /// and tasks it resumed, input, the updates and animations, layout, meshes, drawing, and the end.
  static constexpr std::array<const char*, 7> kStepNames = {"tick",   "input", "update", "layout",
                                                            "meshes", "draw",  "end"};
  static const std::array<double, kStepNames.size()>& LastSteps();
};

}  // namespace tresk
