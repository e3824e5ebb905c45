#pragma once

#include <string>

#include "events/aycw/aycw_stalk.h"

namespace tresk {
class Animator;
class Button;
}  // namespace tresk
namespace tresk::ui {
class TimerController;
class UILayerController;
}  // namespace tresk::ui
namespace tresk::store {
class PrizeChest;
class SingleItemPriceSetter;
}  // namespace tresk::store

namespace tresk::events {

/// The match lost: continue for the price of the step, or restart. Each of its two layouts, with
/// and without insurance, has its continue button, A and B, which are treated alike.
class AYCWMatchLostOverlayFiller : public Component {
 public:
  Handle<store::ExtendedPrizeFiller> insurancePrizeFillers;
  Node withInsurance;
  Node withoutInsurance;
  Handle<Text> restartButtonTextA;
  Handle<Text> restartButtonTextB;
  Handle<store::SingleItemPriceSetter> keepGoingPriceSetterA;
  Handle<store::SingleItemPriceSetter> keepGoingPriceSetterB;
  Node spinnerA;
  Node spinnerB;
  Handle<Button> buttonA;
  Handle<Button> buttonB;

  void Fill(Ref<AYCWContext> context);
  void ContinueOnClick();
  void RestartOnClick();

 private:
  Task<> RefreshPrice(Handle<store::SingleItemPriceSetter> setter, Node spinner,
                      Handle<Button> button, std::string code);
};

/// The chest at the top, open once it is redeemed: its animator's bool "opened".
class AYCWChestAnimatorController : public Component {
 public:
  Handle<Animator> animator;
  std::string key;

  void SetOpened(bool opened);
};

/// At the top: the chest to open, or the word that it was.
class AYCWFinalRedeemOverlayFiller : public Component {
 public:
  Node toRedeemArea;
  Node redeemedArea;
  Handle<AYCWChestAnimatorController> chestAnim;

  void Fill(Ref<AYCWContext> context);
  void RedeemOnClick();
};

/// After the event's end: the last call to redeem.
class AYCWEndEventOverlayFiller : public Component {
 public:
  Node overlayArea;
  /// Says that the climb is over, while there is nothing left to redeem.
  Node overArea;
  Node insuranceArea;
  Node chestArea;
  Handle<store::ExtendedPrizeFiller> insurancePrizeFillers;
  Handle<Text> redeemLimitText;

  void Fill(Ref<AYCWContext> context);
  void RedeemOnClick();

 private:
  Task<> FillWhenKnown(Ref<AYCWContext> context);
};

/// Before the start: the count down to it.
class AYCWEventNotStartedFiller : public Component {
 public:
  Handle<ui::TimerController> timer;

  void Fill();
  void OnTimerEnd();
};

/// The fireworks over the castle, which scene bindings set off.
class AYCWFireworks : public Component {
 public:
  List<Node> fireworks;

  void EnableFireWorks(bool enabled);
};

/// The prize panel of the climb: the chest of the top with the jackpot, which opens on its prizes
/// and redeems them.
class AYCWChestPrizeFiller : public Component {
 public:
  List<Node> summaryElements;
  Handle<store::ExtendedPrizeFiller> prizeFiller;
  Handle<store::PrizeChest> chest;
  Handle<store::ExtendedPrizeFiller> jackpotPrizeFiller;
  float preferredWidth = 80;
  PrizeList prizeValues;
  bool opened = false;

  void Fill(Ref<AYCWContext> context);
  void OnFocus(bool isEntering);
  void OpenChest();
  void FillPrizesSummary();

 private:
  Task<> FillJackpot(PrizeList prizes);
  Task<> Open();
};

/// "AYCWMainPanel": the stalk, the marker, the insurance held and the layer of the climb's state.
class AYCWFiller : public Component {
 public:
  static constexpr char AYCW_SCHEDULER_KEY[] = "AYCWSchedulerKey";

  Handle<AYCWStalkLayout> stalkLayout;
  Handle<ui::UILayerController> layerController;
  Handle<AYCWUserPositionAnimator> userPositionAnimator;
  Handle<store::ExtendedPrizeFiller> insurancePrizeFillers;
  Handle<AYCWInsuranceCurrencyGainedAnimator> insuranceCurrencyGainedAnimator;
  Handle<AYCWCastleFiller> castleFiller;
  /// Previews the jackpot, when there is one.
  Handle<store::ExtendedPrizeFiller> chestPreviewFiller;
  /// Its bool "Visible" shows the clouds while the panel is in focus.
  Handle<Animator> cloudsAnimator;
  Handle<AYCWMatchLostOverlayFiller> matchLostFiller;
  Handle<AYCWFinalRedeemOverlayFiller> finalRedeemFiller;
  Handle<AYCWEndEventOverlayFiller> endEventFiller;
  Handle<AYCWEventNotStartedFiller> eventNotStartedFiller;
  Node objectToDisableNoContext;
  /// The insurance held: hidden too while the layer shows what the player keeps of it.
  Node objectToDisableIfNotStarted;
  /// The card that lies over the stalk's foot, and grows with the layer it holds: the marker
  /// stands in the room above it.
  Node overTheStalk;
  /// The round's top prize, under the castle: the marker's leaf gives way to it where both fit.
  Node topPrize;
  Handle<Button> playNowButton;
  Handle<ScrollRect> scroll;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<AYCWContext> context);
  void OnFocus(bool isEntering);
  void OnUnfocus(bool isExiting);
  /// Where the marker's leaf stands in the stalk's view: three quarters up the room that the card
  /// over the stalk leaves.
  float CenteredScrollPosition() const;
  /// The same for the leaf of the step, lower where that keeps the top prize whole above it.
  float CenteredScrollPosition(int step) const;
  /// Plays the event's table.
  void PlayNow();
  void OpenRules();

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  void Schedule(const Ref<AYCWContext>& context);
  void OpenAtEnd();
  Task<> GoHomeOnceIn();
  Task<> Climb();
  Task<> ClimbOnce();
  Task<> Play();
  Task<> PlaceAfterAFrame(int step, bool centred);
  Task<> OpenLayer(AYCWContext::Layer layer);
  void ShowHeld(AYCWContext::Layer layer);

  Ref<AYCWContext> shown_;
  bool canOpenLayer_ = true;
  bool focused_ = false;
  bool climbing_ = false;
  bool climbAgain_ = false;
};

void BuildAYCWMainPanel(Node panel);
/// The climb's prize panel, which no road leads to: its chest is opened from the top's layer.
inline constexpr char kAYCWPrizePanel[] = "AYCWPrizePanel";
void BuildAYCWPrizePanel(Node panel);

}  // namespace tresk::events
