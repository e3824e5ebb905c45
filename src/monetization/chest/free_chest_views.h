#pragma once

#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
class TimerController;
}

namespace tresk::store {
class PrizeChest;
}

namespace tresk::monetization {

class FreeChestController;

/// "FreeCoinsPopup": the chest, the wait until it can be opened again as a clock and a bar that
/// empties, and the video that shortens the wait once.
class FreeChestPopupFiller : public Component {
 public:
  Node touchToOpen;
  Handle<Button> chestButton;
  Node reduceTimeButton;
  Handle<Text> reduceTimeText;
  Handle<ui::TimerController> timer;
  Handle<Slider> timerSlider;

  void OnEnable() override;
  void OnDisable() override;
  void Fill();
  void OpenChest();
  void WatchVideo();

 private:
  Task<> Watch();
  void OnSecond();

  bool open_ = false;
};

/// The store's area of the free chest: a tap opens the chest when it is ready, and otherwise plays
/// the video that shortens the wait. Its bar fills as the moment approaches.
class FreeChestStoreFiller : public Component {
 public:
  Handle<ui::TimerController> timer;
  Handle<Button> mainButton;
  Handle<Text> mainLabel;
  Handle<Slider> slider;
  Node timerArea;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fill();
  void ButtonOnClick();

 private:
  Task<> Watch();
  void OnSecond();

  bool videoFailed_ = false;
  bool videoCanceled_ = false;
};

/// The chest in home's hint that a free chest is ready: made once, the first time the hint shows.
class FreeChestHintBalloonFiller : public Component {
 public:
  void OnEnable() override { Fill(); }
  void Fill();

  Node parent;
  Node chestSpinner;
  Handle<store::PrizeChest> chest;
};

void BuildFreeCoinsPopup(Node popup);
/// Home's hint, on the store's button, that the free chest is ready.
void AddFreeChestHint(Node storeButton);
/// The area, added to the store's list.
void BuildFreeChestStoreArea(Node list);

}  // namespace tresk::monetization
