#pragma once

#include "navigation/authorities/authority.h"
#include "navigation/legacy/animated_nav_panel.h"

namespace tresk::support {

inline constexpr char kDisclaimerPopup[] = "DisclaimerPopup";

/// The older notice about advertising, which home shows until it is accepted.
class DisclaimerPopup final : public navigation::AnimatedNavPanel {
 public:
  static bool Accepted();
  static void SetAccepted(bool accepted);

  Promise<> Accept();
  /// Opens the advertising partner's page on how it uses data.
  void Details();
};

class TermsAuthority final
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::HomeLaunchEntryPoint> {
 public:
  float Priority() const override { return 1200; }
  navigation::AuthorityDirective Execute(const navigation::HomeLaunchEntryPoint& launch,
                                         navigation::AuthorityRunner&) override;
};

void BuildDisclaimerPopup(Node popup);

}  // namespace tresk::support
