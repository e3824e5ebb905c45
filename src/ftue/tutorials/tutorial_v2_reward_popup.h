#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::store {
class PrizeChest;
}

namespace tresk::ftue {

inline constexpr char kTutorialV2RewardPopup[] = "TutorialV2RewardPopup";

/// The prize of one scripted tutorial, redeemed from here; the last one's is a chest. A redeem that
/// fails offers the close button, so the player can leave without the prize.
class TutorialV2RewardPopup : public Component {
 public:
  void OnEnable() override;
  void Fill();
  void OnClick_Redeem();
  void OnClick_RedeemChest();
  void OnClick_Back();

  Handle<Text> message;
  Handle<Text> coinsValue;
  Handle<Text> tokensValue;
  Handle<Text> bombsValue;
  Handle<store::PrizeChest> chest;
  Node coinsContainer;
  Node tokensContainer;
  Node bombsContainer;
  Node closeButton;
  /// The redeem, or the chest's, by the tutorial.
  Node redeemButton;
  Node chestButton;
  /// Set on the tutorial controller when the popup shows; 0 keeps the controller's.
  int tutorialId = 0;

 private:
  Task<> Redeem();
  Task<> Close();

  bool redeeming_ = false;
};

void BuildTutorialV2RewardPopup(Node popup);

}  // namespace tresk::ftue
