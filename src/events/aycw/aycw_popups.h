#pragma once

#include <string>

#include "events/aycw/aycw_controller.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}
namespace tresk::store {
class ExtendedPrizeFiller;
class SingleItemPriceSetter;
}  // namespace tresk::store

namespace tresk::events {

class AYCWCastleFiller;

/// "AYCWJoinPopUp": the climb's invitation while it is on (a true context), or its call to redeem
/// after its end (false).
class AYCWJoinFiller : public Component {
 public:
  Handle<Text> title;
  Handle<Text> subtitle;
  Handle<Text> dates;
  Node dateArea;
  /// Climbs while the climb is on, collects once it is over.
  Handle<Text> playNowLabel;
  /// Its button: the invitation's goes once the climb is over by the clock.
  Node playNowButton;
  Handle<AYCWCastleFiller> castle;
  std::string localizationKey = "AYCW_JoinDates";

  void Fill(Ref<navigation::BoolPanelContext> context);
  void Update() override;
  void PlayNowButton();

 private:
  bool invites_ = false;
};

/// The climb's rules, from its context.
class AYCWInfoFiller : public Component {
 public:
  Handle<Text> ruleMatches;
  Handle<Text> ruleCheckpoints;
  Handle<Text> ruleActiveDates;

  void Fill(Ref<AYCWContext> context);
};

/// "AYCWResetConfirmPopup": what a restart gives up, the price to continue instead, and the button
/// that redeems the goal reached (or only restarts without one).
class AYCWConfirmPopupFiller : public Component {
 public:
  Handle<store::ExtendedPrizeFiller> nextInsurancePrizeFiller;
  Node insuranceView;
  Node jackpotView;
  Handle<store::SingleItemPriceSetter> priceSetter;
  Handle<Text> redeemInsuranceButtonLabel;

  void Fill(Ref<AYCWConfirmPopupContext> context);
  void OnRedeemClick();
  void OnContinueClick();

 private:
  Task<> RedeemOrRestart();

  /// From the redeem's tap until the popup goes: its buttons are not heard again.
  bool redeeming_ = false;
};

/// The jackpot's prizes, with the box when it is shown.
class AYCWJackpotFiller : public Component {
 public:
  Handle<store::ExtendedPrizeFiller> prizeFiller;
  Node box;
  Node plus;

  void Fill(const PrizeList& prizes, bool showBox);
};

/// "AYCWEndEventPopup": the insurance or the jackpot at the climb's end; any redeem closes it.
class AYCWEndEventFiller : public Component {
 public:
  Node insuranceConatiner;
  Node castleContainer;
  Handle<Text> subtitle;
  Handle<AYCWJackpotFiller> jackpotFiller;
  Handle<store::ExtendedPrizeFiller> cloudFIller;
  std::string JackPotLeanKey = "AYCW_EndEvent_SubTitleB";
  std::string InsuranceLeanKey = "AYCW_EndEvent_SubTitleA";

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<AYCWConfirmPopupContext> context);
  void Redeem();

 private:
  void Redeemed(bool redeemed);
};

void BuildAYCWJoinPopup(Node popup);
void BuildAYCWRulesPopup(Node popup);
void BuildAYCWResetConfirmPopup(Node popup);
void BuildAYCWEndEventPopup(Node popup);

}  // namespace tresk::events
