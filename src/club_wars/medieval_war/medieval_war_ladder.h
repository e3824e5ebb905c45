#pragma once

#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "club_wars/medieval_war/medieval_war_controller.h"

namespace tresk::club_wars {

/// The war panel's ladder of intermediate prizes. Follows every context that the controller
/// publishes.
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

/// The popup that sells the paid track: every rung's paid prize.
class MedievalWarIntermediatePrizesPopupFiller : public Component {
 public:
  void Fill(Ref<MedievalWarContext> context);
  void RedeemIap();

  Node redeemButton;
  Node content;
  Handle<store::SingleItemPriceSetter> skuPrice;
  std::function<Handle<IntermediateIAPPrizeFiller>(Node)> prefab;
  List<Handle<IntermediateIAPPrizeFiller>> localPrizeFillers;
  Event<> onIAPBought;

 private:
  Task<> Buy();
};

inline constexpr char kMedievalWarIntermediatePrizesPopup[] = "MedievalWarIntermediatePrizesPopup";

void BuildMedievalWarIntermediatePrizesPopup(Node popup);

}  // namespace tresk::club_wars
