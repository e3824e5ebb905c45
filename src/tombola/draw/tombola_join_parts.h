#pragma once

#include <string>

#include "data/currency/currency_type.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class Button;
class Image;
class Slider;
class Text;
namespace ui {
class TimerController;
}
}  // namespace tresk

// The parts of the tombola's join and waiting screens: each card type's box, the golden numbers'
// progress, the countdown to the next draw and the sack that throws balls while the player waits.
namespace tresk::tombola {

/// A countdown to the next draw, which arms itself again whenever a draw starts.
class TombolaNextMatchTimer : public Component {
 public:
  Handle<ui::TimerController> nextMatchTimer;

  void OnEnable() override;
  void OnDisable() override;
  void SetTimer();
};

/// One card type's box: its top prize in the player's league, its balance and its play button.
class TombolaJoinCardFiller : public Component {
 public:
  struct CurrencyPanel {
    Node node;
    Handle<Text> amount;
    Handle<Image> icon;
  };

  std::string cardType;
  data::CurrencyType cardCurrency = data::CurrencyType::TombolaFreeCards;
  Handle<Text> maxPrizeText;
  Handle<Button> playNowButton;
  List<CurrencyPanel> currencyPanels;
  Handle<TombolaNextMatchTimer> timer;
  Handle<Text> currentCards;
  /// The words of the page's Buy, where its card type is sold: what a pack of them costs.
  Handle<Text> priceText;

  void Fill();
};

/// The golden numbers towards their chest; the chest shows once they are all there.
class GoldenNumbersJoinPanelFiller : public Component {
 public:
  Handle<Slider> missionSlider;
  Handle<Text> missionLabel;
  Handle<Text> landMissionCounter;
  Node redeemArea;

  void FIll(int maxValue, int currValue);
};

/// The sack of the waiting screen: each ball it throws has a number of its own and its own pace.
class TombolaVelvetAnimatorController : public Component {
 public:
  Handle<Animator> animator;
  Handle<Text> ballLabel;

  void SetRandomBall();
};

}  // namespace tresk::tombola
