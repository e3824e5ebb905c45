#pragma once

#include <string>

#include "data/tables/table_record.h"
#include "food_truck/food_truck_records.h"
#include "food_truck/strips/ingredient_cell.h"
#include "platform/engine/controls/button.h"

// The ingredients outside the truck screen: what a table can give, and what a match gave.
namespace tresk::food_truck {

inline constexpr char kFoodTruckIngredientsPopup[] = "FoodTruckIngredientsPopup";

/// The ingredients of a table, as the ingredients popup's context.
struct FoodTruckTableIngredientsContext : RefCounted, navigation::IPanelContext {
  data::FoodTruckTableIngredients ingredients;
};

/// What a match promised or gave: `foodTruckIngredients` of the start's and the end's answers.
struct FoodTruckEndMatchIngredients {
  void Fields(Archive& field);
  /// A first entry below zero: the storage is full.
  bool StorageFull() const { return !gained.IsEmpty() && gained[0].quantity < 0; }
  /// Nothing, or the single entry that says there is nothing to show.
  bool Nothing() const;

  List<IngredientData> gained;
  int64_t storageBefore = 0;
  int64_t storageAfter = 0;
};

/// The strip under a table in the chooser: the icons of what it gives, and the info button.
class FoodTruckChooseTableIngredientsFiller : public Component {
 public:
  void SetTable(const std::string& tableId) { currentTable = tableId; }
  void OnSnap(int page);
  void OnUnsnap(int page);
  void InfoButtonClicked();
  void FillIcons(const List<std::string>& ids, const ui::IconSet& iconSet);

  List<Handle<Image>> icons;
  Handle<Button> infoButton;
  Handle<Text> label;
  Node strip;
  std::string currentTable;

 private:
  Optional<data::FoodTruckTableIngredients> IngredientsOfTable() const;
  Promise<> LoadIcons(List<std::string> ids, int generation);

  int generation_ = 0;
};

/// "FoodTruckIngredientsPopup": a table's ingredients by rarity.
class FoodTruckChooseTableIngredientsPopupFiller : public Component {
 public:
  struct Section {
    Node header;
    Handle<Text> headerText;
    Node grid;
    List<Handle<FoodTruckSingleIngredientFiller>> ingredientsFillers;
  };

  void Fill(Ref<FoodTruckTableIngredientsContext> context);

  Handle<Text> label;
  List<Section> sections;
  Template prefab;
};

/// The strip at the end of a match: what was gained, or that the storage is full.
class FoodTruckEndMatchIngredientsFiller : public Component {
 public:
  void Fill(const Optional<FoodTruckEndMatchIngredients>& data);

  Node ingredientContainer;
  Node storageFull;
  List<Handle<FoodTruckSingleIngredientFiller>> ingredientFillers;
  Node CGASource;
};

/// The strip of a table's ingredients, hidden until its filler is given a table.
FoodTruckChooseTableIngredientsFiller& BuildChooseTableStrip(Node place);
/// That strip under the chooser's centred table, which follows it as its place's `TableCardParts`
/// tell.
void BuildChooserStrip(Node place);
void BuildIngredientsPopup(Node popup);
void BuildEndMatchStrip(Node place);

}  // namespace tresk::food_truck
