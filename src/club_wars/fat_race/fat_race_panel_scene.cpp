#include "club_wars/fat_race/fat_race_controller.h"
#include "club_wars/fat_race/fat_race_panel.h"
#include "events/framework/home_buttons.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {

Template BuildStandAloneTruck(const food_truck::FoodTrucksBundle::CellView& truck) {
  return [truck](Node node) { kit::Icon(node, "Truck", {.sprite = truck.truckIcon, .size = 180}); };
}

void BuildFatRaceHomeButton(Node node) {
  events::BuildUnifiedSpecialEventHomeButton(
      node, "club_wars/fat_race/home_button",
      Action<>(kNoOwner, [] { Shared<FatRaceController>().NavigateToPanel(); }));
}

}  // namespace tresk::club_wars
