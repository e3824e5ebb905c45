#include "ftue/home/home_tutorials_authorities.h"

#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "navigation/tutorials/multi_scene_tutorial.h"

namespace tresk::ftue {

using navigation::AuthorityDirective;

AuthorityDirective HomeTutorialsAuthority::Execute(const navigation::EnterHomePanelEntryPoint&,
                                                   navigation::AuthorityRunner&) {
  const auto flow = ServiceLocator::FTUEFlowController();
  if (flow && !flow->FlowCompleted()) return AuthorityDirective::Continue;
  for (const auto& tutorial : tutorialControllers) {
    if (!tutorial || !tutorial->CanShow()) continue;
    tutorial->StartTutorial();
    return AuthorityDirective::Break;
  }
  return AuthorityDirective::Continue;
}

AuthorityDirective ProfilePanelTutorialContinuationAuthority::Execute(
    const navigation::EnterProfilePanelEntryPoint&, navigation::AuthorityRunner&) {
  for (const auto& tutorial : tutorialControllers) {
    if (!tutorial || !tutorial->IsRunning) continue;
    tutorial->NextStep();
    return AuthorityDirective::Break;
  }
  return AuthorityDirective::Continue;
}

}  // namespace tresk::ftue
