#pragma once

#include <string>

#include "navigation/authorities/authority.h"
#include "navigation/legacy/animated_nav_panel.h"

namespace tresk::navigation {

/// Shows a popup at home once for each account. A redeemed reward is the mark that it was seen.
class SeenOnceAuthority : public Authority, public IEntryPointHandler<EnterHomePanelEntryPoint> {
 public:
  /// One such popup has been shown in this run.
  static const Static<bool> seen;

  float Priority() const override { return priority; }
  AuthorityDirective Execute(const EnterHomePanelEntryPoint&, AuthorityRunner&) override;

  std::string fakeRewardId;
  float priority = 0;
  /// When set, only players who joined before that version see it.
  std::string joinedBeforeVersion;
  Handle<NavPanel> popup;
};

class SeenOncePopup : public AnimatedNavPanel {
 public:
  void SetSeen();
  Promise<> OnExit() override;

  std::string fakeRewardId;
  bool setSeenOnExit = false;
};

}  // namespace tresk::navigation
