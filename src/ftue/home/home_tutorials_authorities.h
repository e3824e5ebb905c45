#pragma once

#include "navigation/authorities/authority.h"

namespace tresk::navigation {
class MultiSceneInteractiveTutorialController;
}

namespace tresk::ftue {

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
