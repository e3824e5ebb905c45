#pragma once

#include <string>

#include "food_truck/food_truck_records.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scroll/list_view.h"
#include "platform/engine/text/text.h"

// The ingredient storage: what the player holds of each ingredient against the capacity, its
// balloon, and the popup that throws some away.
namespace tresk::food_truck {

inline constexpr char kFoodStoragePanel[] = "FoodStoragePanel";
inline constexpr char kFoodStorageDeletePopup[] = "FoodStorageDeletePopup";
inline constexpr char kFoodStorageBalloonPanel[] = "FoodStorageBalloonPanel";

/// One ingredient: its icon, name and the amount held.
class FoodTruckStorageElementFiller : public Component {
 public:
  void Fill(Ref<SingleIngredientContext> context);
  void UpdateData(const IngredientData& newData);
  std::string GetContentId() const { return context_ ? context_->config.id : std::string(); }
  void OpenIngredientDeletePopup();
  void OpenBalloonPopup();
  const Ref<SingleIngredientContext>& Context() const { return context_; }

  Handle<Image> icon;
  Handle<Text> name;
  Handle<Text> value;

 private:
  Ref<SingleIngredientContext> context_;
};

/// A row of the storage's list.
class FoodTruckStorageScrollElement : public ListCell {
 public:
  void Fill(Ref<FoodTruckContext> context, int startIndex);
  void RefreshCellView() override;

  float height = 165;
  List<Handle<FoodTruckStorageElementFiller>> singleIngredient;

 private:
  Ref<FoodTruckContext> context_;
};

/// The source of the storage's list: the configured ingredients, a few to a row.
class FoodTruckStorageScroll : public Component, public IListSource {
 public:
  void Awake() override;
  void Fill(Ref<FoodTruckContext> context);
  void UpdateContent();
  void LateUpdate() override;

  int GetNumberOfCells(ListView& list) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  Handle<ListView> targetScroll;
  CellTemplate row;
  int elementsPerRow = 3;

 private:
  Ref<FoodTruckContext> context_;
  bool dirty_ = false;
};

/// "FoodStoragePanel": the capacity line over the list.
class FoodTruckStoragePanelFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<FoodTruckContext> context);
  void StorageFill(const Ref<FoodTruckContext>& context);
  void OnContextUpdated(Ref<navigation::IPanelContext> context);

  Handle<FoodTruckStorageScroll> scroll;
  Handle<Text> capacity;
  Color defaultColor = Color::White();
  Color fullColor = Color::Hex(0xff6b5e);
};

/// The balloon over an ingredient: its name, and the tables where it is won.
class FoodTruckStorageBalloonFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<Text> mName;
  Handle<Text> table;
};

/// "FoodStorageDeletePopup": how many of an ingredient to throw away.
class FoodTruckStorageDeletePopupFiller : public Component {
 public:
  void Start() override;
  void Fill(Ref<SingleIngredientContext> context);
  void Clear();
  void AddQuantity(int value);
  void ValidateQuantityField();
  void DropResource();

  Handle<Text> resourceNameText;
  Handle<Image> resourceIcon;
  Handle<InputField> quantityField;
  Handle<Button> dropButton;
  int quantity = 0;

 private:
  int Bounded(int value) const;
  Promise<> Drop(std::string id, int amount);

  Ref<SingleIngredientContext> context_;
};

void InstallStorage(AppBuilder& app);

}  // namespace tresk::food_truck
