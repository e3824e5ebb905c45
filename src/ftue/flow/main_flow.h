#pragma once

#include "ftue/flow/ftue_step.h"
#include "platform/base/list.h"

namespace tresk::ftue {

/// The steps of the main first-run flow, in order.
List<Ref<FTUEStep>> MainFlowSteps();

}  // namespace tresk::ftue
