#pragma once

#include <functional>

#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Runs routines for code that has no component, or whose object may be hidden meanwhile. They last
/// until the next hard reset.
class CoroutineRunner : public Component {
 public:
  static CoroutineRunner& Runner();

  static RoutineHandle StartCoroutine(Routine routine) {
    return Runner().StartRoutine(std::move(routine));
  }
  static RoutineHandle StartCoroutine(const std::function<Routine()>& action) {
    return StartCoroutine(action());
  }
  static void StopCoroutine(const RoutineHandle& routine) { routine.Stop(); }
};

}  // namespace tresk::ui
