#pragma once

#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "club_wars/medieval_war/medieval_war_controller.h"
#include "platform/engine/scene/routine.h"
#include "ui/animation/animator_proxy.h"

namespace tresk::club_wars {

/// The war panel's ladder of intermediate prizes. Follows every context that the controller
/// publishes, and unlocks its paid prizes when the paid-track popup that it opened sells the track.
class MedievalWarIntermediatePrizeFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void RestartPrizes();
  void OpenPaidTrack();

  Handle<IntermediatePrizeDrawer> drawer;
  Node paidTrackButton;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
};

/// The popup that sells the paid track: every rung's paid prize, on a parchment that unrolls once
/// the popup is in and rolls up before it goes.
class MedievalWarIntermediatePrizesPopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void RedeemIap();
  void ToggleScroll(bool open);
  /// Rolls the parchment up and then goes back.
  void CloseScroll();
  void DoCloseScroll() { CloseScroll(); }

  /// Its bool "open" unrolls the parchment.
  Handle<ui::AnimatorProxy> animator;
  Node redeemButton;
  Node content;
  Handle<store::SingleItemPriceSetter> skuPrice;
  std::function<Handle<IntermediateIAPPrizeFiller>(Node)> prefab;
  List<Handle<IntermediateIAPPrizeFiller>> localPrizeFillers;
  Event<> onIAPBought;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  Routine OpenWhenSettled();
  Task<> Close();
  Task<> Buy();

  bool closing_ = false;
};

inline constexpr char kMedievalWarIntermediatePrizesPopup[] = "MedievalWarIntermediatePrizesPopup";

void BuildMedievalWarIntermediatePrizesPopup(Node popup);

}  // namespace tresk::club_wars
