#pragma once

#include "navigation/legacy/animated_nav_panel.h"
#include "navigation/legacy/page.h"
#include "progression/missions/milestones_records.h"

namespace tresk {
class Button;
class Text;
}  // namespace tresk
namespace tresk::match {
class IFeatureTableButton;
}
namespace tresk::store {
class ExtendedPrizeFiller;
class SingleItemPriceSetter;
}  // namespace tresk::store

namespace tresk::progression {

struct AdventureArt;
class AdventureChestElement;
class BaseAdventurePrizeElement;
class CurrentMissionPanel;

/// What the prize panel shows: a prize of the map, or its chest, and whether it opens now.
struct AdventurePrizePanelParameters : RefCounted, navigation::INavigationParameters {
  Handle<BaseAdventurePrizeElement> prize;
  bool openable = false;
  /// The key (0, 1 or 2) that the prize carries; -1 for none.
  int keyNumber = -1;
  Handle<BaseAdventurePrizeElement> chest;
};

/// The current mission: the player's progress in it, the table while attempts are left, and the
/// retry or an extra attempt once they are not.
class BaseAdventureChoosePanel : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;
  Promise<> OnExit() override;
  void SetPanelLoading();
  void FillMissionPanel(const MissionUserData& missionData);
  void RetryMission();
  void BuyExtraAttempt();
  int CurrentMilestone() const;
  std::string AnalyticsEventID() const;

  Node chooseTableButton;
  Node tableContainer;
  Ref<match::IFeatureTableButton> tableButton;
  Node retryButtonsContainer;
  Node retryButton2;
  Node overlay;
  Node spinner;
  Handle<CurrentMissionPanel> missionPanel;
  Handle<store::SingleItemPriceSetter> addLifePriceSetter;
  Node objectiveArea;
  Handle<Text> objectivesScore;
  Handle<Text> keysScore;
  Handle<AdventureChestElement> chest;
  Mission currentMission;
  int currentMilestone = 0;
  int nMilestones = 0;

 private:
  Task<> Enter();
  Task<> Retry();
  Task<> Buy();
  Task<> RedeemConsolation(MissionUserData missionData);
};

/// A prize of the map or its chest, up close: opened here when it is due, with what it paid and
/// the unlocking of the chest's lock when it carried a key.
class BaseAdventurePrizePanel : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;
  Promise<> OnExit() override;
  void Hide();
  void RedeemedPrize();
  void RedeemedChest();
  void RedeemFailed();
  void UnlockChest();

  /// Copies an element of the map under the container.
  Template prizeFactory;
  Node touchToOpenText;
  Node completeToOpenText;
  Node touchToContinueText;
  Handle<Text> keysText;
  Node youWon;
  Handle<store::ExtendedPrizeFiller> prizeFiller;
  List<Node> summaryElements;
  Node chestKey;
  Node prizeContainer;
  Node closeButton;
  Node hiddenCloseButton;
  Node unlockButton;
  Node hiddenUnlockButton;
  Ref<AdventurePrizePanelParameters> parameters;
  Handle<BaseAdventurePrizeElement> adventurePrize;
  PrizeList prizeValues;

 private:
  Handle<BaseAdventurePrizeElement> Copy(const BaseAdventurePrizeElement& original);
  void ShowPrizes();
  void ShowKeys(int found, int locks);
  Task<> Unlock();
};

void BuildAdventureChoosePanel(Node panel);
void BuildAdventurePrizePanel(Node panel, const AdventureArt& art);
void BuildAdventureHomeButton(Node node, const AdventureArt& art);
/// Under the adventure's table in the chooser, while it is centred.
void BuildAdventureChooserPoster(Node place);
void BuildAdventureInfoPopup(Node panel);

}  // namespace tresk::progression
