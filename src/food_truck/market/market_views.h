#pragma once

#include <string>

#include "platform/engine/tween/tweens.h"

#include "food_truck/market/market_records.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
class FadeOverTime;
class TimerController;
}  // namespace tresk::ui
namespace tresk::store {
class CurrencyPanel;
class SingleItemPriceSetter;
}  // namespace tresk::store

// The market's screens: its slots and renewal, and the assistant's section and popups.
namespace tresk::food_truck {

inline constexpr char kFoodMarketPanel[] = "FoodMarketPanel";
inline constexpr char kMarketAssistantInfoPopup[] = "MarketAssistantInfoPopup";
inline constexpr char kMarketAssistantIAPPopup[] = "MarketAssistantIAPPopup";
inline constexpr char kMarketAssistantOffersPopup[] = "MarketAssistantOffersPopup";
inline constexpr char kMarketAssistantSelectIngredientPopup[] =
    "MarketAssistantSelectIngredientPopup";

/// One slot: its offer, its price to open, or its lock. The assistant's offers use it too.
class FoodTruckMarketSlotFiller : public Component {
 public:
  void Fill(const MarketSlotData& data, const ui::IconSet& iconSet);
  virtual void RefreshCellView();
  virtual void OnBuySlotButton();

  /// One object per status, named as it is.
  Node activeState, inactiveState, disabledState;
  Handle<Image> icon;
  Handle<Text> qty;
  Handle<store::CurrencyPanel> currencyPanel;
  Node soldLabel;
  Node buttonContainer;
  Handle<Button> button;
  Color purchasedColor = {1, 1, 1, 0.4f};
  Handle<store::CurrencyPanel> slotCurrencyPanel;
  Handle<store::SingleItemPriceSetter> skuPriceSetter;

 protected:
  Promise<> Buy();

  Optional<MarketSlotData> data_;
  ui::IconSet icons_;
};

/// An offer of the assistant's commission.
class MarketAssistantSlotFiller : public FoodTruckMarketSlotFiller {
 public:
  void Fill(const MarketSlotData& data, const ui::IconSet& iconSet, bool shouldAnimate);
  void RefreshCellView() override;
  void OnBuySlotButton() override;
  /// After `delay` seconds, a ring of its ingredient swells from the icon and fades, to show
  /// that the offer is new.
  void Animate(float delay);

  Handle<Image> loopImage;

 private:
  Promise<> BuyOffer();
  bool toAnimate_ = false;
  Sequence loop_;
};

/// "FoodMarketPanel": the slots, the renewal's price and countdown, and the assistant's section.
class FoodTruckMarketFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void FillAssistant(const MarketAssistantData& data);
  void NoOrderButtonOnClick();
  void Refresh();

  Handle<store::CurrencyPanel> refreshButton;
  Handle<ui::TimerController> timer;
  /// The countdown and the renewal, which like the slots show only with the market's offers, and
  /// the screen that offers another try in their place.
  Node renew, reloadScreen;
  List<Handle<FoodTruckMarketSlotFiller>> slots;
  Node mainAssistantSection, noOrderSection, awaitingOrderSection, orderInProgressSection,
      orderCompletedSection;
  Handle<ui::TimerController> mainTimer;
  Handle<Text> orderInProgressText, orderInProgressTimerLabel;

 private:
  void OnTimerEnd();
};

/// "MarketAssistantInfoPopup": the rules, and the free trial while there is one.
class MarketAssistantInfoFiller : public Component {
 public:
  void Fill(Ref<FoodTruckMarketContext> context);
  void OnstartTrial();

  List<Node> enableForTrial;
  Handle<Text> balloonLabel, ruleB;

 private:
  Promise<> Trial();
};

/// One package of "MarketAssistantIAPPopup".
class MarketAssistantIAPButtonFiller : public Component {
 public:
  void Fill(const MarketAssistantShortCodesConfig& config);
  void OnClick();

  Handle<Text> quantity;
  Handle<store::SingleItemPriceSetter> price;

 private:
  Promise<> Hire(std::string shortCode);
  Optional<MarketAssistantShortCodesConfig> currentConfig_;
};

class MarketAssistantIAPFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  List<Handle<MarketAssistantIAPButtonFiller>> buttons;
};

/// The ingredient of the assistant's next commission.
class MarketAssistantSelectIngredientPopupFiller : public Component {
 public:
  struct Choice {
    Handle<Button> button;
    Handle<Image> icon;
    Node selected;
    Node lockImage;
    Handle<Text> name;
    /// A locked ingredient's: where it is won.
    Handle<ui::FadeOverTime> balloon;
    Handle<Text> tableName;
    Ref<SingleIngredientContext> context;
    Tween mark;
  };

  void Fill(Ref<FoodTruckMarketContext> context);
  /// A locked ingredient tells where it is won; another one is chosen.
  void OnChoiceClicked(int index);
  void SetSelectedIngredient(Ref<SingleIngredientContext> context);
  void OnConfirmSelection();

  Handle<Text> bottomLabel;
  Handle<Image> selectedIngredientIcon;
  Handle<ui::TimerController> timer;
  List<Choice> choices;

 private:
  Promise<> Create(std::string ingredientId);
  /// The check mark pops on, or shrinks away; a locked ingredient's balloon goes when another is
  /// chosen.
  static void UpdateSelection(Choice& choice, const std::string& id);
  Ref<SingleIngredientContext> selection_;
  bool anySelected_ = false;
  Sequence iconPop_;
};

/// "MarketAssistantOffersPopup": the commission's offers, bought one by one.
class MarketAssistantOffersPopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<ui::TimerController> mainTimer, balloonTimer;
  Handle<Text> balloonText;
  List<Handle<MarketAssistantSlotFiller>> slots;

 private:
  /// Once the screen has come in, each offer at a moment of its own.
  Promise<> AnimateOffers();
};

void InstallMarketScreens(AppBuilder& app);

}  // namespace tresk::food_truck
