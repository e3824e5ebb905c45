/*
 * Builds the race's three popups, each as a card whose changing parts are handed to a filler added
 * to the popup's own node. Texts created without a key, icons and timers are left for that filler
 * to set. Two helpers supply the ingredient cells and a still picture of Bob.
 */
#include "club_wars/fat_race/fat_race_authority.h"
#include "club_wars/fat_race/fat_race_controller.h"
#include "food_truck/trucks/truck_views.h"
#include "navigation/screens.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

// The cells are made before any mission is known, so their number does not follow the mission's
// list. Raise this before a mission asks for four ingredients.
constexpr int kIngredientCells = 3;

// Appends to `cells` from left to right without clearing it, so call it once for each list.
void BuildIngredientCells(Node parent,
                          List<Handle<food_truck::FoodTruckCardIngredientFiller>>& cells) {
  const auto row = kit::Row(parent, "Ingredients", {.gap = kit::kGap, .even = true});
  for (int i = 0; i < kIngredientCells; ++i) {
    const auto tile = kit::Column(row, "Ingredient", {.gap = 4});
    auto& cell = tile.node.Add<food_truck::FoodTruckCardIngredientFiller>();
    cell.icon = kit::Icon(tile, "Icon", {.size = 88});
    cell.value = kit::Body(tile, "Value");
    cells.Add(cell);
  }
}

// A still Bob, without hat, rocket or animator; a width of 200 gives a height of 220.
void BobPicture(Node parent, float width) {
  const auto area = kit::Area(parent, "Bob", {width, width * 1.1f});
  kit::Picture(area, "Body", "club_wars/fat_race/bob").Fill();
  kit::Picture(area, "Shirt", "club_wars/fat_race/bob_shirt").Fill();
}

}  // namespace

// The button opens the panel directly, while the mission popup below goes through its filler's
// GoToRace.
void BuildFatRaceAuthorityPanel(Node popup) {
  auto& filler = navigation::AddFiller<FatRaceAuthorityFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FatRace_Title", .closable = true});
  BobPicture(card, 200);
  filler.popupLabel = kit::Body(card, "Message");
  kit::Button(card, "GoToRace",
              {.label = "FatRace_GoToRace", .onClick = navigation::Opens(kFatRacePanel)});
}

void BuildFatRaceAuthorityPopup(Node popup) {
  auto& filler = navigation::AddFiller<FatRaceMissionAuthorityPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FatRace_RocketMissionA", .closable = true});
  const auto top = kit::Row(card, "Top", {.gap = kit::kTight});
  BobPicture(top, 150);
  const auto balloon = kit::Balloon(top, "Balloon", 320);
  filler.balloonText = kit::Body(balloon, "Text");
  filler.timerMission = kit::Countdown(card, "Timer", "FatRace_Timer_EndsIn");
  // The cells get a box of their own so that the filler can hide them together.
  const auto ingredients = kit::Column(card, "IngredientsBox", {.gap = 4});
  filler.ingredientsContainer = ingredients.node;
  BuildIngredientCells(ingredients, filler.ingredientFillers);
  kit::Button(card, "GoToRace",
              {.label = "FatRace_GoToRace",
               .onClick = {filler, &FatRaceMissionAuthorityPopupFiller::GoToRace}});
}

void BuildFatRaceMissionPopup(Node popup) {
  auto& filler = navigation::AddFiller<FatRaceMissionPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FatRace_RocketMissionA", .closable = true});
  kit::Picture(card, "Rocket", "club_wars/fat_race/rocket", 140);
  filler.rocketMissionDescription = kit::Body(card, "Description");
  const auto boost = kit::Row(card, "Boost", {.gap = kit::kTight});
  kit::Caption(boost, "BoostLabel", "FatRace_BoostDuration");
  // A plain heading and not a countdown, since the mission's boost duration is text.
  filler.boosterTime = kit::Heading(boost, "BoostTime");
  filler.timerMission = kit::Countdown(card, "Timer", "FatRace_Timer_EndsIn");
  BuildIngredientCells(card, filler.ingredientFillers);
  // The filler keeps this handle because the button completes the mission and its state can depend
  // on the stock.
  filler.completeMissionButton =
      kit::Button(card, "Complete",
                  {.label = "FatRace_MissionComplete",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &FatRaceMissionPopupFiller::MissionButtonOnClick}});
}

}  // namespace tresk::club_wars
