#pragma once

#include "data/currency/currency.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
class TimerController;
}

namespace tresk::store {
class CurrencyPanel;
class PrizeChest;
}  // namespace tresk::store

namespace tresk::navigation {
class IPanelContext;
}

namespace tresk::monetization {

class FreeChestController;

/// "FreeCoinsPopup": the chest, the wait until it can be opened again as a clock and a bar that
/// empties, and the video that shortens the wait once. A tap on a ready chest opens it here and
/// sums up its prizes.
class FreeChestPopupFiller : public Component {
 public:
  Node touchToOpen;
  Node prizeSummary;
  Node reduceTimeButton;
  Node chestSpinner;
  /// One for each prize of the summary.
  List<Handle<store::CurrencyPanel>> prizes;
  Handle<ui::TimerController> timer;
  Handle<Slider> timerSlider;
  Handle<Text> reduceTimeText;
  Node chestContainer;
  /// An opening is under way.
  bool open = false;
  /// Made for `chestLeague`, and kept between visits.
  Handle<store::PrizeChest> chest;
  /// -1 while there is no chest.
  int chestLeague = -1;

  void OnEnable() override;
  void OnDisable() override;
  /// The panel enters.
  void PanelEnterHandler(const Ref<navigation::IPanelContext>& context);
  void OnEnter();
  void Fill();
  void OpenChest();
  void ShowSummary(const List<data::Currency>& currencies);
  void WatchVideo();

 private:
  Task<> Open();
  Task<> Watch();
  Handle<store::PrizeChest> ChestView();
  void OnSecond();
};

/// The store's area of the free chest: a tap opens the chest when it is ready, and otherwise plays
/// the video that shortens the wait. Its bar fills as the moment approaches.
class FreeChestStoreFiller : public Component {
 public:
  Handle<ui::TimerController> timer;
  /// Either may be absent.
  Handle<Button> watchVideoButton;
  Handle<Button> mainButton;
  Handle<Text> buttonLabel;
  /// May be absent.
  Handle<Slider> slider;
  Node spinner;
  Node timerArea;
  Node bottomArea;
  /// Pop in once the chest is made.
  List<Node> elementsToScale;
  Node chestContainer;
  bool isFilled = false;
  bool videoFailed = false;
  bool videoCanceled = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fill();
  void ButtonOnClick();
  /// The chest of the area has been made.
  void OnChestInstatiated();

 private:
  Task<> Watch();
  Routine ScaleIn();
  void OnSecond();

  Handle<store::PrizeChest> chest_;
  bool popped_ = false;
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
FreeChestStoreFiller& BuildFreeChestStoreArea(Node list);

}  // namespace tresk::monetization
