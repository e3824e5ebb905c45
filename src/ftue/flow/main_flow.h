#pragma once

#include "ftue/flow/ftue_step.h"
#include "platform/base/list.h"

namespace tresk::ftue {

class FTUEFlowController;

/// The steps of the main first-run flow, in order.
List<Ref<FTUEStep>> MainFlowSteps();

/// Past the first match, shows (or skips, where its condition does not hold) each step that
/// tells of a feature, and moves the flow past them: the first run then ends by itself.
void PassFeatureSteps(FTUEFlowController& flow);

}  // namespace tresk::ftue
