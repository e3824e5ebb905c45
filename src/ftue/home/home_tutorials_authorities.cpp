/*
 * Hands the shared tutorials that features register to two authorities, one for entering home and
 * one for entering the profile. Each walks its list in order, acts on the first tutorial that
 * qualifies and returns Break, or returns Continue when none does. Home starts a tutorial, while
 * the profile advances one that is already running.
 */
#include "ftue/home/home_tutorials_authorities.h"

#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "navigation/tutorials/multi_scene_tutorial.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/registry.h"

namespace tresk::ftue {

using navigation::AuthorityDirective;

namespace {

// Calls every registered getter when an authority is set up. Empty handles stay in the list, which
// is why both Execute methods test each one.
List<Handle<navigation::MultiSceneInteractiveTutorialController>> HomeTutorials() {
  return List(Registry<HomeTutorial>::All()).Select([](const HomeTutorial& tutorial) {
    return tutorial.controller();
  });
}

}  // namespace

void AddHomeTutorialAuthorities(AppBuilder& app) {
  navigation::AddAuthority<HomeTutorialsAuthority>(app, [](HomeTutorialsAuthority& authority) {
    authority.tutorialControllers = HomeTutorials();
  });
  navigation::AddAuthority<ProfilePanelTutorialContinuationAuthority>(
      app,
      [](ProfilePanelTutorialContinuationAuthority& authority) {
        authority.tutorialControllers = HomeTutorials();
      },
      navigation::AuthoritySite::Profile);
}

AuthorityDirective HomeTutorialsAuthority::Execute(const navigation::EnterHomePanelEntryPoint&,
                                                   navigation::AuthorityRunner&) {
  const auto flow = ServiceLocator::FTUEFlowController();
  // Only a flow that exists and is unfinished holds the tutorials back; with no flow controller
  // they may start.
  if (flow && !flow->FlowCompleted()) return AuthorityDirective::Continue;
  for (const auto& tutorial : tutorialControllers) {
    // With an empty handle first and two tutorials that can show after it, the second entry starts
    // and the third is not asked.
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
