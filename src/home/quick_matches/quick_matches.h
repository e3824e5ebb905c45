#pragma once

#include "navigation/authorities/authority.h"
#include "navigation/legacy/animated_nav_panel.h"

namespace tresk {
class Text;
}

namespace tresk::home {

inline constexpr char kQuickMatchesPopup[] = "QuickMatchesPopup";

/// The promotion of the quick matches is over, so this never claims.
class QuickMatchesAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 850; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override {
    return navigation::AuthorityDirective::Continue;
  }
};

/// Announces the quick matches.
class QuickMatchesPopup : public navigation::AnimatedNavPanel {
 public:
  /// Names league 4 when it is valid and visible, else league 100.
  Promise<> OnEnter() override;
  void Seen() { BackFromHere(); }

  Handle<Text> leagueName;
};

void BuildQuickMatchesPopup(Node popup);

}  // namespace tresk::home
