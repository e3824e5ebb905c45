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

/// The match lost: continue for the price of the step, or restart.
class AYCWMatchLostOverlayFiller : public Component {
 public:
  Handle<store::ExtendedPrizeFiller> insurancePrizeFillers;
  Node withInsurance;
  Node withoutInsurance;
  Handle<Text> restartButtonText;
  Handle<store::SingleItemPriceSetter> keepGoingPriceSetter;
  Node spinner;
  Node price;
  Handle<Button> button;

  void Fill(Ref<AYCWContext> context);
  void ContinueOnClick();
  void RestartOnClick();

 private:
  Task<> RefreshPrice(std::string code);
};

/// At the top: the chest to open, or the word that it was.
class AYCWFinalRedeemOverlayFiller : public Component {
 public:
  Node toRedeemArea;
  Node redeemedArea;

  void Fill(Ref<AYCWContext> context);
  void RedeemOnClick();
};

/// After the event's end: the last call to redeem.
class AYCWEndEventOverlayFiller : public Component {
 public:
  Node overlayArea;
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
  Node objectToDisableIfNotStarted;
  Handle<Button> playNowButton;
  Handle<ScrollRect> scroll;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<AYCWContext> context);
  void OnFocus(bool isEntering);
  void OnUnfocus(bool isExiting);
  float CenteredScrollPosition() const { return 0.75f; }
  /// Plays the event's table.
  void PlayNow();
  void OpenRules();

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  void Schedule(const Ref<AYCWContext>& context);
  void OpenAtEnd();
  Task<> Climb();
  Task<> PlaceAfterAFrame(int step, float center);
  Task<> OpenLayer(AYCWContext::Layer layer);

  Ref<AYCWContext> shown_;
  bool canOpenLayer_ = true;
  bool focused_ = false;
  bool climbing_ = false;
};

void BuildAYCWMainPanel(Node panel);

}  // namespace tresk::events
