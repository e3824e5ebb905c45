#pragma once

#include <string>

#include "food_truck/food_truck_records.h"
#include "foundation/values/condition.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "ui/currency_gain/currency_gained_animation.h"

namespace tresk::navigation {
class MultiSceneInteractiveTutorialController;
}

// An ingredient outside the truck screen: its cell, and its gain's flight.
namespace tresk::food_truck {

/// One ingredient's icon, with its name or a quantity, and a multiplier badge.
class FoodTruckSingleIngredientFiller : public Component {
 public:
  static Ref<FoodTruckGenericConfig> Config() { return FoodTruckGenericConfig::Current(); }

  void Fill(const Optional<IngredientConfig>& config, const std::string& textValue, int multiplier);
  void Fill(const std::string& ingredientId, const std::string& textValue);
  void Fill(const std::string& ingredientId, int multiplier);
  void Fill(const std::string& ingredientId);

  const std::string& Current() const { return current; }

  Handle<Image> ingredientIcon;
  Handle<Text> ingredientName;
  Handle<Text> multiplierLabel;
  Node multiplierContainer;

 private:
  Promise<> ShowWhenLoaded(std::string id);

  std::string current;
};

/// The flying icons of ingredients: one for each ingredient that the gain carries.
class IngredientGainedAnimation : public ui::CurrencyGainedAnimation {
 public:
  void SetupIcons(const List<std::string>& ids);
  /// By their objects' names, read as numbers.
  void SortIcons();

  List<Handle<Image>> images;

 protected:
  void SetupAnimation() override;

 private:
  Promise<> FillWhenLoaded(List<std::string> ids);
};

/// Holds once the tutorial it names is completed.
class FoodTruckUserInfoCondition : public RefCounted, public ICondition {
 public:
  bool Evaluate() override;

  Handle<navigation::MultiSceneInteractiveTutorialController> tutorialController;
};

/// A cell of `FoodTruckSingleIngredientFiller`: the icon, and below it a name or a quantity.
void BuildSingleIngredientCell(Node node, float size = 96);
void BuildIngredientGain(Node gain);

}  // namespace tresk::food_truck
