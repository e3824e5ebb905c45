#pragma once

#include "navigation/authorities/authority.h"

namespace tresk::cloud {

/// On coming home, offers back what a match that never ended has cost.
class UserTableRefundAuthority final
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr const char* kPanel = "RefundTablePopup";

  float Priority() const override { return 950; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint& entryPoint,
                                         navigation::AuthorityRunner& runner) override;

 protected:
  List<std::string> RelatedPanelNames() const override { return {kPanel}; }
};

}  // namespace tresk::cloud
