#pragma once

#include "navigation/authorities/authority.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::app {

inline constexpr char kNewsPopup[] = "News Popup";

/// Tells, once, what is new in the game, at a launch that nothing more urgent claims.
class ChangeLogAuthority final
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::HomeLaunchEntryPoint> {
 public:
  float Priority() const override { return 800; }
  navigation::AuthorityDirective Execute(const navigation::HomeLaunchEntryPoint& launch,
                                         navigation::AuthorityRunner&) override;
};

void AddChangeLog(AppBuilder& app);

}  // namespace tresk::app
