#pragma once

#include "navigation/authorities/authority.h"

namespace tresk {
class AppBuilder;
}

namespace tresk::navigation {
class MultiSceneInteractiveTutorialController;
}

namespace tresk::ftue {

/// A shared tutorial that begins at home and goes on at the profile; a feature adds its own with
/// `AppBuilder::Add`, and the order of adding is the order of priority.
struct HomeTutorial {
  Handle<navigation::MultiSceneInteractiveTutorialController> (*controller)();
};

/// The home and profile authorities, each holding every `HomeTutorial` added.
void AddHomeTutorialAuthorities(AppBuilder& app);

/// Starts, at home and once the first run is over, the first shared tutorial that can show.
class HomeTutorialsAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 99999.0F; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override;

  List<Handle<navigation::MultiSceneInteractiveTutorialController>> tutorialControllers;
};

/// Carries a shared tutorial that sent the player to the profile on to its next step.
class ProfilePanelTutorialContinuationAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterProfilePanelEntryPoint> {
 public:
  float Priority() const override { return 99999.0F; }
  navigation::AuthorityDirective Execute(const navigation::EnterProfilePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override;

  List<Handle<navigation::MultiSceneInteractiveTutorialController>> tutorialControllers;
};

}  // namespace tresk::ftue
