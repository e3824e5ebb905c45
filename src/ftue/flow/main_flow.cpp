#include "ftue/flow/main_flow.h"

namespace tresk::ftue {
namespace {

Ref<FTUEStep> Step(const char* name) {
  auto step = MakeRef<FTUEStep>();
  step->name = name;
  step->skippable = true;
  return step;
}

}  // namespace

// The first match is marked seen when it starts; the steps after it introduce features that the
// game does not have yet, so they hold nothing up.
List<Ref<FTUEStep>> MainFlowSteps() {
  return {Step("first_match"), Step("season_pass"), Step("leagues"), Step("missions")};
}

}  // namespace tresk::ftue
