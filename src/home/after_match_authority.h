#pragma once

#include "navigation/authorities/authority.h"

namespace tresk::home {

/// An authority that decides alike on coming home and on leaving the match table.
class AfterMatchAuthority
    : public navigation::CrossSceneAuthority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint>,
      public navigation::IEntryPointHandler<navigation::ExitGamePanelEntryPoint> {
 public:
  using Directive = navigation::AuthorityDirective;

  virtual Directive Execute() = 0;

  Directive Execute(const navigation::EnterHomePanelEntryPoint&,
                    navigation::AuthorityRunner&) final {
    return Execute();
  }
  Directive Execute(const navigation::ExitGamePanelEntryPoint&,
                    navigation::AuthorityRunner&) final {
    return Execute();
  }
};

}  // namespace tresk::home
