#pragma once

#include "navigation/authorities/authority.h"
#include "navigation/authorities/entry_points.h"

namespace tresk::monetization {

/// On the first home screen after the launch, asks for the open-app ad without waiting for it, so
/// that the next authorities go on at once.
class OpenAppInterstitialAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::HomeLaunchEntryPoint> {
 public:
  float Priority() const override { return 200; }
  navigation::AuthorityDirective Execute(const navigation::HomeLaunchEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
};

}  // namespace tresk::monetization
