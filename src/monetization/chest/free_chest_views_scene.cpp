#include "monetization/chest/free_chest_views.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {

void BuildFreeCoinsPopup(Node popup) {
  auto& filler = navigation::AddFiller<FreeChestPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "FreeChest_Title"});
  const auto chest = kit::Icon(card, "Chest", {.sprite = "chest", .size = 200});
  filler.chestButton = kit::Tappable(chest, {filler, &FreeChestPopupFiller::OpenChest});
  filler.touchToOpen = kit::Body(card, "TouchToOpen", "FreeChest_TouchToOpen").node;
  const auto countdown = kit::Countdown(card, "Timer", "FreeChest_NextIn");
  filler.timer = countdown;
  filler.timerSlider = kit::ProgressBar(card, "TimerSlider");
  const auto reduce = kit::Button(card, "ReduceTime",
                                  {.label = "Chest_SaveHours",
                                   .icon = "play",
                                   .hue = kit::Hue::Gold,
                                   .onClick = {filler, &FreeChestPopupFiller::WatchVideo}});
  filler.reduceTimeButton = reduce.node;
  filler.reduceTimeText = reduce.label;
}

void BuildFreeChestStoreArea(Node list) {
  const auto area = kit::Card(list, "FreeChest", {.gap = kit::kTight});
  auto& filler = area.node.Add<FreeChestStoreFiller>();
  const auto row = kit::Row(area, "Row");
  kit::Icon(row, "Chest", {.sprite = "chest", .size = 120});
  const auto column = kit::Column(row, "Column", {.gap = kit::kTight}).Grow();
  kit::Heading(column, "Title", "FreeChest_Title");
  const auto timer = kit::Column(column, "TimerArea", {.gap = kit::kTight});
  filler.timerArea = timer.node;
  filler.timer = kit::Countdown(timer, "Timer", "FreeChest_NextIn");
  filler.slider = kit::ProgressBar(timer, "Slider");
  const auto button = kit::Button(
      area, "FreeChestButton",
      {.label = "FreeChest_Open", .onClick = {filler, &FreeChestStoreFiller::ButtonOnClick}});
  filler.mainButton = button;
  filler.mainLabel = button.label;
}

}  // namespace tresk::monetization
