#pragma once

#include "foundation/async/promise.h"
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

 private:
  /// Opens the popup once `settled` is, if home is free for it and it still has something to say.
  static Task<> OfferOnceSettled(Promise<> settled);
  /// Calls off, one after the other, the starts that the game gave up on and could not call off.
  static Task<> CallOffTheStartsLeft(List<std::string> matchIds);

  /// Asks again for the refund of `matchId`, asked before and whose answer never came, and
  /// forgets the match once the server has answered, unless it gave nothing back for a stake.
  static Task<> AskAgain(std::string matchId);

  /// Under way while the refund asked before is asked again.
  Optional<Promise<>> askingAgain_;
  /// Under way while the starts left are being called off.
  Optional<Promise<>> callingOff_;
};

}  // namespace tresk::cloud
