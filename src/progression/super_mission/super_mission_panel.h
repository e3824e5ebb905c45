#pragma once

#include <string>

#include "data/prizes/extended_prize.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "progression/super_mission/super_mission_config.h"

namespace tresk {
class Button;
class ScrollRect;
class Text;
}  // namespace tresk
namespace tresk::data {
class TableConfig;
}
namespace tresk::food_truck {
class FoodTruckChooseTableIngredientsFiller;
}  // namespace tresk::food_truck
namespace tresk::match {
class IFeatureTableButton;
}
namespace tresk::store {
class PrizeChest;
}
namespace tresk::ui {
class TimerController;
}

namespace tresk::progression {

struct SuperMissionContext;
struct SuperMissionPrefabAsset;
class SuperMissionChest;
class SuperMissionStarCounter;

/// The super mission's panel: the super table, the stars towards the checkpoints, the challenge's
/// countdown, and the chest of the checkpoint reached, to open or to skip.
class SuperMissionFiller : public Component {
 public:
  static constexpr float kReloadSeconds = 30;

  void OnEnable() override;
  void OnDisable() override;

  /// Without a context it shows the reload overlay.
  void Fill(Ref<navigation::IPanelContext> context);
  void ReloadContext();
  void SkipChest();
  void OpenConfirmPopup();
  void OpenChestPanel();
  /// The first generation's own chest panel.
  void OpenChestPanelV1();
  /// Redeems the chest of the checkpoint reached, for the chest panel.
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest();
  bool Redeemed() const;
  bool IsChestSkipped(int idx) const;
  void SetChestSkipped(int idx, bool skipped) const;
  void SetReloadOverlayEnabled(bool enabled);

  Ref<data::TableConfig> tableConfig;
  Ref<match::IFeatureTableButton> chooseTableButton;

  Node tableContainer;
  /// The strip of the table's ingredients, under its card.
  Handle<food_truck::FoodTruckChooseTableIngredientsFiller> ingredients;
  Node starsV1;
  Handle<SuperMissionStarCounter> starCounterV1;
  Handle<SuperMissionChest> starChest;
  Node starsV2;
  Handle<SuperMissionStarCounter> starCounterV2;
  /// Where each checkpoint's number is written, over its big star.
  Node checkpointLabels;
  List<Handle<Button>> v2Buttons;
  Handle<Button> v2FinalPrizeButton;
  Handle<Text> winCounter;
  Handle<Text> description;
  Handle<Text> wonMatches;
  Node touchToPlay;
  Node errorText;
  Node tableBlocker;
  Handle<Button> openChestButton;
  Handle<store::PrizeChest> prizeChest;
  Node scrollContainer;
  Node timerContainer;
  Handle<ui::TimerController> timerPanel;
  /// Counts down the words under the table.
  Handle<ui::TimerController> timer;
  Handle<ScrollRect> scroll;
  Node content;
  Node scrollEndPoint;
  /// Stops touches during the entrance.
  Node clickHandler;
  Node reloadButton;
  Node reloadSpinner;
  Node reloadOverlay;
  Color blockedColor = Color::Hex(0x7a7a7a);
  Color availableColor = Color::White();

 private:
  SuperMissionState State() const;
  Task<> BuildTable();
  Task<> Reload();
  Task<> FillNow(Ref<SuperMissionContext> context);
  Task<> Entrance();
  void InitStars(const SuperMissionPrefabAsset& graphics);
  /// The mission's goal and the wins towards it, over the table.
  void ShowGoal(int stars, int maximum);
  /// The mission's countdown, where it counts down.
  void ShowCountdown();
  /// The second generation's checkpoints on the row of stars: each one's chest in its state and
  /// its label under it, and the wins towards the one in focus.
  void ShowCheckpoints(SuperMissionStarCounter& counter, const SuperMissionPrefabAsset& graphics,
                       const SuperMissionState& state, const List<int>& checkpoints, int stars);
  void FillUI();
  void SetTableStatus();
  void StartTableTimer();
  void OnTableSecond();
  /// The end of the week's run, reached with the panel open: the run is read again, and the panel
  /// draws the one that follows or, with none until the game next opens, goes home as the home
  /// button goes away.
  void TableCountdownEnded();
  Handle<SuperMissionStarCounter> ActiveCounter() const;
  /// Lays the stars and the chests out again once the player's record no longer holds a chest
  /// that the panel shows, as after the chest panel above it has opened one.
  void OnUserDataChanged();

  int fills_ = 0;
  /// The chests of the record that the panel was laid out from.
  int chestsShown_ = -1;
  /// The end of the run after which it was last read again.
  DateTime tableReadAgainAfter_ = DateTime::MinValue();
};

/// On home: shown while the player's run is on and its window holds today.
class SuperMissionButton : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void ShowButton();

  Node content;
  Node buttonPlaceholder;
  Node superButtonObj;
  Ref<data::TableConfig> tableConfig;

 private:
  Task<> Show();
};

/// The rules, written once when the panel first comes in.
class SuperMissionInfoPanel : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;
  void FillRules();

  Node ruleContainer;
  bool rulesInited = false;
};

void BuildSuperMissionPanel(Node panel);
void BuildSuperMissionInfoPanel(Node panel);
/// Home's button, with the bundle's picture.
void BuildSuperMissionHomeButton(Node node, const std::string& picture);

}  // namespace tresk::progression
