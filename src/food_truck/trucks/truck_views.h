#pragma once

#include <string>

#include "food_truck/food_truck_records.h"
#include "foundation/values/condition.h"
#include "foundation/values/int_range.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scroll/list_view.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
class TimerController;
}
namespace tresk::store {
class CurrencyPanel;
class ExtendedPrizeFiller;
class SingleItemPriceSetter;
}  // namespace tresk::store
namespace tresk::navigation {
class MultiSceneInteractiveTutorialController;
}

// The truck screen: the street of trucks above the fair, each a card that follows its truck's
// state, and the recipe's buttons and popups.
namespace tresk::food_truck {

inline constexpr char kFoodTruckPanel[] = "FoodTruckPanel";
inline constexpr char kChangeRecipePopup[] = "ChangeRecipePopup";
inline constexpr char kSpeedUpPanel[] = "SpeedUpPanel";

/// One ingredient of a recipe's card: owned over required.
class FoodTruckCardIngredientFiller : public Component {
 public:
  void Fill(int64_t required, const Ref<SingleIngredientContext>& ingredient);
  void FillIcon(const Ref<Sprite>& sprite);

  Handle<Text> value;
  Handle<Image> icon;
  Color positiveColor = Color::Hex(0x2e7d32);
  Color negativeColor = Color::Hex(0xd64541);
  Color notAvailableColor = {1, 1, 1, 0.45f};
  Ref<Material> notAvailableMaterial;
  Handle<Text> balloonText;
};

/// The speed-up button: a video, or the price of the time that is left. It is live only while its
/// dish cooks; in the speed-up popup, the popup closes once the dish no longer does.
class FoodTruckFulfillButtonFiller : public Component {
 public:
  void Fill(Ref<FoodTruckElementContext> context);
  void Fill(Ref<navigation::IPanelContext> context);
  void SpeedUpRecipe(bool isPopup);
  void Update() override;

  Handle<Button> button;
  Node videoModeContainer;
  Node currencyModeContainer;
  Handle<store::CurrencyPanel> currencyPanel;
  /// The button of "SpeedUpPanel", rather than the card's.
  bool inPopup = false;
  /// Holds the button off, as the tutorial's cooking step does, whatever fills it meanwhile.
  void Hold(bool hold);

 private:
  void DrawPrice();
  bool Cooking() const;
  Promise<> Run(bool isPopup);
  Promise<> ClosePopup();

  Ref<FoodTruckElementContext> context_;
  bool currencyMode_ = false;
  bool videoFailed_ = false;
  bool videoCanceled_ = false;
  bool closing_ = false;
  bool held_ = false;
};

/// "ChangeRecipePopup": the button of the recipe's next rule.
class FoodTruckChangeRecipePopupFiller : public Component {
 public:
  struct RecipeNamedButton {
    std::string name;
    Handle<Button> button;
    Handle<store::CurrencyPanel> currencyPanel;
  };

  void Fill(Ref<ChangeRecipeContext> context);
  void ChangeRecipe();
  void Update() override;

  List<RecipeNamedButton> buttons;

 private:
  Promise<> Run();

  Optional<RecipeData> currentRecipe_;
  Optional<FoodTruckData> currentTruck_;
  bool videoFailed_ = false;
  bool videoCanceled_ = false;
};

/// The truck itself, which cooks while its recipe does.
class FoodTruckAnimationController : public Component {
 public:
  void OnEnable() override;
  void SetState(int state, bool animate);
  void Update() override;

  Node truck;
  int cookingStates = 3;
  /// Whole seconds between two cooking moves, both ends included.
  IntRange randomPauseBetweenCookingStates{.min = 1, .max = 3};
  bool cooking = false;
  float timer = 0;

 private:
  int cookingState_ = 0;
  float random_ = 0;
};

/// One truck's card.
class FoodTruckEnhancedScrollElement : public ListCell {
 public:
  enum class State {
    Idle = 0,
    Cooking = 1,
    Locked = 2,
    ReadyToOpen = 3,
    None = 4,
    Unlocked = 5,
    Building = 6,
    FinishedCooking = 7
  };

  void Fill(Ref<FoodTruckElementContext> context, Ref<FoodTrucksBundle> graphics,
            const ui::IconSet& ingredientGraphics);
  void RefreshCellView() override;
  void SetCardState(bool animated);
  State CurrentState() const { return state_; }

  // The card's buttons.
  void OpenTruck();
  void PrepareTruck();
  void InstantBuildTruck();
  void AwaitTheBuild(const Promise<>& built);
  void StartRecipe();
  void RedeemRecipe();
  void ChangeRecipe();
  void PlayTresk();
  void OpenMarket();
  void RecipeCompleted() { RefreshCellView(); }
  void TruckPrepared() { RefreshCellView(); }
  void OnOpeningTruckAnimationEvent() { onTruckOpenedAnimationEnd.Raise(); }
  void OnRecipeTimerEnd();
  void AnimateUnlockLabel();

  // The tutorial's parts.
  void RaiseOpenTruckButton(bool raise);
  void RaiseCard(bool raise);
  void RaiseRecipe(bool raise);
  void RaiseLockedCard(bool raise);
  void FadeUnlockCount(bool fade);
  void FadeOpenTruckBaloon();
  /// Its words say that the ingredients are there: from now until the steps' balloons go, it shows
  /// only while the recipe lacks none.
  void FadeRecipeBaloon();
  void FadeTimerBaloon();
  void FadeRedeemBaloon();
  /// The steps' balloons go, with their step or with the tutorial.
  void HideStepBaloons();
  /// While the tutorial points at the recipe, its change stays out of reach, whatever a fill of
  /// the card would allow.
  void HoldChangeRecipe(bool hold);
  void HoldSpeedUp(bool hold);

  /// One face of the card for each state; the others are hidden.
  Node teaserFace, unlockFace, readyFace, recipeFace, compactFace;
  /// Over both recipe faces.
  Node recipeHeader;
  Node recipeMultiplierTag;
  Handle<FoodTruckAnimationController> foodTruckAnimator;
  Handle<Text> stallName;
  // The recipe's card.
  Handle<Text> recipeName, recipeTime, recipeMultiplier;
  Handle<Image> recipeIcon;
  Handle<Button> openMarketButton, startRecipeButton, changeRecipeButton;
  List<Handle<FoodTruckCardIngredientFiller>> ingredientFillers;
  List<Handle<store::ExtendedPrizeFiller>> prizeFillers;
  // The compact card.
  Handle<Text> compactCardTitle;
  Node compactCardTimerContainer;
  Handle<ui::TimerController> compactCardTimerController;
  Handle<Button> compactCardRedeemButton, compactCardSpeedUpButton;
  Node compactCardPrizeContainer;
  Handle<FoodTruckFulfillButtonFiller> compactCardSpeedUpButtonFiller;
  // The unlock card.
  Handle<Text> titleLockedCard, unlockCountLabel, lockedDescriptionB, unlockDuration;
  List<Handle<store::CurrencyPanel>> costToUnlock;
  Handle<store::SingleItemPriceSetter> instantBuildCostSetter;
  Handle<Button> buildButton, instantBuildButton, openTruckButton;
  Node openTruckHand, openTruckBaloon, unlockTutorialBaloon, recipeBaloon, timerBaloon,
      redeemBaloon, unlockArea;
  Handle<ui::TimerController> buildingTimer;
  // The teaser.
  Handle<Text> truckName, truckUnlockDescription;

  Event<> onTruckOpenedAnimationEnd;
  Event<> onRecipeTimerEnd;

  Ref<FoodTruckElementContext> currentContext;
  Ref<FoodTrucksBundle> currentGraphics;
  ui::IconSet currentIngredientGraphics;

 private:
  void FillUnlockCard();
  bool changeRecipeHeld_ = false;
  bool recipeBaloonWanted_ = false;
  void FillCardRecipe(const RecipeData& recipe);
  void FillCardFull(const RecipeData& recipe);
  void FillCompactCard(const RecipeData& recipe);
  void ShowFace(State state);

  State state_ = State::None;
};

/// The street, as a recycling list: the fair at the bottom, the trucks above it in the order of
/// the configuration, and the roof on top.
class FoodTruckEnhancedScroll : public Component, public IListSource {
 public:
  void Fill(Ref<FoodTruckContext> context);
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  int GetNumberOfCells(ListView& list) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  void JumpToLastReadyTruck();
  void JumpToLastTruckWithRecipeToDo();
  /// Resumes the tutorial from the player's real progress.
  void OnFocusScroll(bool entering);
  /// Whether that will begin the tutorial with its welcome.
  bool WillWelcome() const;
  void BackFromFoodTruck();
  /// The cell of a truck, if it is in view.
  Handle<FoodTruckEnhancedScrollElement> CellOf(std::string_view truckId) const;

  Handle<ListView> scroller;
  Handle<navigation::MultiSceneInteractiveTutorialController> tutorialController;
  CellTemplate defaultPrefab;
  CellTemplate fairPrefab;
  CellTemplate roofPrefab;
  /// The cell of each truck identifier; the first serves any other.
  List<CellTemplate> truckPrefabs;
  float animationTime = 0.6f;

 private:
  int DataLength();
  int ElementIndexOf(int dataIndex);
  void OnContextDataChanged(Ref<navigation::IPanelContext> context);
  void OnPrizeRedeemed(std::string truckId);
  void OnScrolled(Vector2 position);
  void JumpTo(int elementIndex);
  void OpenTutorialPopup();
  /// Keeps the running tutorial's last steps on the first truck's card, whichever card of the
  /// street shows it now, and ends what they wait for once its card is in sight.
  void FollowTheTutorial();
  /// The cooking and serving steps' looks and listener on a card.
  void WearStep(FoodTruckEnhancedScrollElement& cell, const std::string& step);
  void StartTutorialStep(std::string step);
  void EndTutorialStep(std::string step);
  void OnTutorialStopped();
  Ref<FoodTruckElementContext> TutorialElement() const;
  Handle<FoodTruckEnhancedScrollElement> NextCellOf(const std::string& truckId) const;

  Ref<FoodTruckStatus> foodTruckStatus_;
  /// The card that wears the tutorial's step: a street built again while the tutorial runs has
  /// none until its first truck's card is in sight.
  Handle<FoodTruckEnhancedScrollElement> stepCard_;
  List<Ref<FoodTruckElementContext>> foodTruckData_;
  Ref<FoodTrucksBundle> graphics_;
  ui::IconSet ingredientGraphics_;
  bool dirty_ = false;
  int dataLength_ = 0;
  float scrollPosFromBottom_ = 0;
};

/// Holds while the configuration runs the truck's tutorial and the truck screen shows, where its
/// steps are.
class FoodTruckTutorialCondition : public RefCounted, public ICondition {
 public:
  bool Evaluate() override;
};

/// The dynamic type of the home's hint, which the hints' catalogue lists.
inline constexpr char kFoodTruckHintType[] = "FoodTruck";

/// The home's hint of the 2020 layout: a recipe to cook.
class FoodTruckHintBalloonCondition : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;
};

/// The home's hint balloon text.
class FoodTruckHintBalloonFiller : public Component {
 public:
  void Fill();
  void OnEnable() override { Fill(); }

  Handle<Text> balloonText;
};

/// The home's button: it breathes while a dish is ready, and shows a clock while one cooks.
class FoodTruckHomeButton : public Component {
 public:
  void OnEnable() override;

  Node timerIcon;
  Node readyMark;
  /// The bool of `anim` that is set while a dish waits to be collected.
  std::string animatorParmenter = "Ready";
  Handle<Animator> anim;
};

/// The tutorial's first popup: the ingredients of a recipe, and the dish they make.
class FoodTruckTutorialFiller : public Component {
 public:
  /// Takes a `FoodTruckContext`.
  void Fill(Ref<navigation::IPanelContext> context);

  List<Handle<Image>> stepOneIcons;
  Handle<Image> recipeIcon;
  List<std::string> ingredientsToShow{"formaggio", "carne", "salsa"};
  std::string recipeToShow = "polpette";
};

inline constexpr char kFoodTruckTutorialPopup[] = "FoodTruckTutorialPopup";

/// The run's tutorial of the truck screen.
Handle<navigation::MultiSceneInteractiveTutorialController> FoodTruckTutorial();

void BuildFoodTruckPanel(Node panel);
void BuildChangeRecipePopup(Node popup);
void BuildSpeedUpPanel(Node popup);
void BuildFoodTruckTutorialPopup(Node popup);
void BuildFoodTruckHomeButton(Node place);

}  // namespace tresk::food_truck
