#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// Joins routines and promises.
struct PromiseCoroutine {
  /// Fulfilled when the wait is over, and never rejected. The wait runs as a routine of `runner`:
  /// if that stops first, whatever is chained on the promise never runs.
  static Promise<> ToPromise(Routine wait, Handle<Component> runner);
  static Promise<> ToPromise(RoutineHandle wait, Handle<Component> runner);
  static Promise<> ToPromise(Task<> wait, Handle<Component> runner);

  /// Ends in the frame after the promise has settled. A rejection is logged, not thrown.
  static Routine ToCoroutine(Promise<> promise);
};

}  // namespace tresk
