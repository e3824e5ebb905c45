#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "food_truck/food_truck_records.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/tween/tween.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_views.h"

namespace tresk::club_wars {

inline constexpr char kMedievalWarRepairPopup[] = "RepairPopup";
inline constexpr char kMedievalWarRepairInProgressPopup[] = "RepairInProgressPopup";

/// The repair of the own castle, stone by stone: what a stone costs, what the player holds, and
/// how far the club has come. Follows every context that the controller publishes.
class MedievalWarRepairPopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<MedievalWarContext> context);
  void ButtonOnClick();
  void DisabledButtonOnClick();
  void CloseScroll();
  void ToggleScroll(bool open);
  void EvaluateAutomaticScrollClose();

  bool CurrentToggleValue() const;
  std::string SliderLastValue() const;
  int LastSliderValue() const;
  Ref<MedievalWarConfig> Config() const { return CurrentMedievalWarConfig(); }

  Handle<Animator> animator;
  Handle<store::ExtendedPrizeFiller> rockCostFiller;
  Handle<store::ExtendedPrizeFiller> buttonPriceFiller;
  Handle<store::ExtendedPrizeFiller> buttonPriceDisabledFiller;
  Handle<Text> donationsText;
  Handle<Text> ingredientText;
  Handle<Text> anvilTimer;
  Handle<Text> healthFiller;
  Handle<Text> donationValue;
  Handle<Image> ingredientImage;
  Node donateButton;
  Node donateButtonDisabled;
  Handle<tresk::Slider> donationSlider;
  Node rockToAnimate;
  Node startingPoint;
  Node endPoint;
  Node rockSlider;
  Node blocker;

  bool isDonating = false;
  /// The icon load of the latest fill; an older one that ends later is ignored.
  Ref<MedievalWarContext> currentContext;
  Optional<food_truck::IngredientData> currentIngredient;

 private:
  void Updated(const Ref<navigation::IPanelContext>& context);
  Routine LoadIcon(std::string ingredientId, int request);
  Routine AnimateWhenUnlocked(int last, int donated);
  Routine CloseAfterDelay();
  Routine Donate();
  void ResetRock();
  int OwnDonations() const;

  RoutineHandle animation_;
  /// A fill's animation waiting for the navigator, and the count its bar starts from.
  bool animationPending_ = false;
  int pendingFrom_ = 0;
  int iconRequest_ = 0;
};

/// The countdown of the repair under way.
class MedievalWarRepairProgressFiller : public Component {
 public:
  void Fill(Ref<MedievalWarContext> context);
  /// The countdown's end: the popup closes, and the hill under it reads the mended castle.
  void Ended();

  Handle<ui::TimerController> timer;
};

void BuildMedievalWarRepairPopup(Node popup);
void BuildMedievalWarRepairInProgressPopup(Node popup);

}  // namespace tresk::club_wars
