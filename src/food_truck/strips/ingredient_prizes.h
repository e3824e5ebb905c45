/*
 * Declares ingredient prizes as pairs: a record that says what is won, and an element that shows
 * it on a tile. CreateElement leads from the record to its element, and the element's Fill
 * receives the record again. Clone and CanAggregate let code that knows just the common prize
 * interface copy prizes and ask whether two may be merged.
 */
#pragma once

#include <string>

#include "data/prizes/extended_prize.h"
#include "platform/base/cancellation.h"
#include "platform/engine/graphics/image.h"
#include "store/prizes/extended_prize_element.h"

// Ingredients in the prize lists that every feature shows: one ingredient, some random ones of a
// rarity, and the ingredient of a race.
namespace tresk::food_truck {

// The amount comes from the base's Quantity; this class adds which ingredient it is.
class FoodTruckIngredientPrize : public data::ExtendedPrizeBase {
 public:
  // Must equal the key of the tile's template, or CreateElement logs an error and returns null.
  static constexpr char kKey[] = "FoodTruckIngredient";

  void Fields(Archive& field) override;
  const std::string& IngredientId() const { return ingredientId; }
  Handle<store::ExtendedPrizeElement> CreateElement(const store::ExtendedPrizeTemplates& templates,
                                                    store::ExtendedPrizeElementFactory& factory,
                                                    Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
  bool CanAggregate(const data::IExtendedPrize& other) const override;

  std::string ingredientId;
};

struct RandomIngredientPrizeConfig {
  void Fields(Archive& field);
  /// "2 rari": the quantity and the name of the set, one or many.
  std::string Describe() const;

  // Describe uses the part before the first '|' as the name.
  std::string set;
  // Exactly 1 selects the singular text.
  int quantity = 0;
};

// Holds sets and quantities, and no ingredient ids.
class FoodTruckRandomIngredientPrize : public data::ExtendedPrizeBase {
 public:
  static constexpr char kKey[] = "FoodTruckRandomIngredient";

  void Fields(Archive& field) override;
  // The reference points into the shared list, so it is valid while this prize or a clone holds
  // that list.
  const List<RandomIngredientPrizeConfig>& Ingredients() const { return ingredients->items; }
  Handle<store::ExtendedPrizeElement> CreateElement(const store::ExtendedPrizeTemplates& templates,
                                                    store::ExtendedPrizeElementFactory& factory,
                                                    Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
  // Refuses even an equal prize, so each random prize stays an entry of its own.
  bool CanAggregate(const data::IExtendedPrize&) const override { return false; }

  // Wraps the list in a counted object, so that cloning copies one reference instead of the items.
  struct Shared : RefCounted {
    List<RandomIngredientPrizeConfig> items;
  };
  /// Shared by the clones.
  Ref<Shared> ingredients = MakeRef<Shared>();
};

// Has the same data as FoodTruckIngredientPrize but is unrelated to it by type, which gives it its
// own key and tile and keeps the two from being merged.
class FoodTruckRaceIngredientPrize : public data::ExtendedPrizeBase {
 public:
  static constexpr char kKey[] = "FoodTruckRaceIngredient";

  void Fields(Archive& field) override;
  const std::string& IngredientId() const { return ingredientId; }
  Handle<store::ExtendedPrizeElement> CreateElement(const store::ExtendedPrizeTemplates& templates,
                                                    store::ExtendedPrizeElementFactory& factory,
                                                    Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
  bool CanAggregate(const data::IExtendedPrize& other) const override;

  std::string ingredientId;
};

/// The tile of one ingredient: its icon, and where its gain flies from.
class FoodTruckIngredientPrizeElement : public store::ExtendedPrizeElement {
 public:
  void Fill(Ref<data::IExtendedPrize> newPrize) override;
  Optional<Source> CGASource() override;
  void CustomCurrencyGainedAnimation() override;

  Handle<Image> icon;
  // Belongs to the icon load of the latest Fill; each Fill cancels it and puts a new one in its
  // place.
  CancellationTokenSource cancel;

 private:
  // Both arguments are copies, because the coroutine can outlive the call to Fill.
  Promise<> ShowIcon(std::string ingredientId, CancellationToken token);
};

/// The quantities and sets of random ingredients, in words.
class FoodTruckRandomIngredientPrizeElement : public store::ExtendedPrizeElement {
 public:
  void Fill(Ref<data::IExtendedPrize> newPrize) override;
};

class FoodTruckRaceIngredientPrizeElement : public store::ExtendedPrizeElement {
 public:
  void Fill(Ref<data::IExtendedPrize> newPrize) override { ExtendedPrizeElement::Fill(newPrize); }
};

void BuildIngredientPrizeTile(Node node);
void BuildRandomIngredientPrizeTile(Node node);
void BuildRaceIngredientPrizeTile(Node node);

}  // namespace tresk::food_truck
