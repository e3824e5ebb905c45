/*
 * Forwards a tour's step calls to the shared step controller, looked up anew on each call, so no
 * step state is held here.
 */
#include "ftue/tours/feature_ftue_controller.h"

#include "foundation/services/service_locator.h"
#include "ftue/steps/ftue_controller.h"

namespace tresk::ftue {

Handle<FTUEController> FeatureFtueSteps::Controller() { return ServiceLocator::FTUEController(); }

Promise<> FeatureFtueSteps::Load() { return Promise<>(Controller()->GetContext()); }

bool FeatureFtueSteps::Seen(const std::string& step) {
  const auto steps = Controller();
  // A missing controller gives the same answer as a step not yet stored: unseen.
  return steps && steps->CheckStep(step);
}

Promise<bool> FeatureFtueSteps::Save(std::string step, bool raiseEvent) {
  return Controller()->SetStep(std::move(step), raiseEvent);
}

Promise<bool> FeatureFtueSteps::SaveAll(List<std::string> steps, bool raiseEvent) {
  return Controller()->SetMultipleSteps(std::move(steps), raiseEvent);
}

}  // namespace tresk::ftue
