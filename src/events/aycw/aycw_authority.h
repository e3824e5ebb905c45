#pragma once

#include <string>

#include "navigation/authorities/authority.h"

namespace tresk::events {

/// Offers the climb once a UTC day on entering home: the join popup while it is active, the
/// popup to redeem after its end. Entering "AYCWMainPanel" by any road counts as seeing it.
class AYCWAuthority : public navigation::Authority,
                      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr char prefsKeyBase[] = "AYCWAuthoritySeen_{0}";

  void OnEnable() override;
  void OnDisable() override;
  float Priority() const override { return 755; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

  bool IsPopupSeen() const;
  void SetPopupSeen(bool seen);

 protected:
  List<std::string> RelatedPanelNames() const override { return {"AYCWJoinPopUp"}; }

 private:
  /// Whether the popup to redeem opened.
  Task<bool> OfferRedeem();

  Subscription mainPanel_;
};

}  // namespace tresk::events
