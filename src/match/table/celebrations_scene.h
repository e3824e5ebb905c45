#pragma once

#include "platform/engine/animation/animator.h"

namespace tresk::match {

// Each furnishes an empty object with an animator that plays at the trigger "Show".
Handle<Animator> BuildSweepCelebration(Node node);
Handle<Animator> BuildGoldSevenCelebration(Node node);

}  // namespace tresk::match
