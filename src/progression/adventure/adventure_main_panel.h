#pragma once

#include <string>

#include "navigation/legacy/animated_nav_panel.h"
#include "progression/missions/milestones_records.h"

namespace tresk {
class Animator;
class Button;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace tresk
namespace tresk::ui {
class TimerController;
}

namespace tresk::progression {

struct AdventureArt;
class AdventureCheckpointElement;
class AdventureChestElement;
class AdventurePathManager;
class AdventurePrizeElement;

/// The adventure's map: on each entry it loads the ladder and the player's progress, puts the
/// avatar where the player was, walks it to where the player is, and opens what comes next (the
/// prize won, the chest, or the next mission).
class BaseAdventureMainPanel : public navigation::AnimatedNavPanel {
 public:
  void Awake() override;
  Promise<> OnEnter() override;
  void FillUI() override;

  void InitMap(bool resetAnimators);
  /// The calendar's last day and the countdown, of the season of the ladder read last.
  void ShowTheSeasonsEnd();
  void PlaceStartingPoint();
  Promise<> MoveUser();
  void SetPrizeValues();
  void NavigateToPrizePanel();
  void InitCheckPoint(int currentMilestone);
  void InitPrizes(int currentMilestone);
  void CheckAttempts(int attempts, int max, const std::string& missionId);
  void CheckObjectives(int objectives, int max, const std::string& missionId);
  void OnAttemptsAndObjectivesShow();
  static constexpr float kBannerSeconds = 2.5F;
  Promise<> GetMilestones();
  Promise<> GetMilestoneProgressData();
  void PrizeRedeemed();
  void ChestRedeemed();
  void OnCacheUpdated();
  void Restart();
  void OnTimerEnd();
  void MoveToNext();
  // For the developer's checks of the path.
  void TestFreeMove();
  void TestBackHome();
  void TestPlaceTo();

  int CurrentIndex() const;
  bool NeedToRedeemPrize() const;
  int CurrentMilestone() const { return milestoneData ? milestoneData->nextMilestone : 0; }
  static std::string LastSeenAttempts(const std::string& playerId, const std::string& missionId);
  static std::string LastSeenObjectives(const std::string& playerId, const std::string& missionId);
  void SetLocalCurrentIndex() const;
  static int GetLocalCurrentIndex();

  Handle<Button> backButton;
  Handle<AdventurePathManager> pathManager;
  Node checkpointsContainer;
  Node prizesContainer;
  Handle<AdventureChestElement> chest;
  Node placeSpinner;
  Node resetBlocker;
  /// With the trigger "Show".
  Handle<Animator> attemptsAndObjectivesAnimator;
  Handle<Image> iconAnimator;
  Node attemptsLabel;
  Node objectivesLabel;
  Ref<Sprite> attemptsIcon;
  Ref<Sprite> objectiveIcon;
  Handle<Slider> sliderObjectives;
  Handle<Text> sliderText;
  Node oldCalendarContainer;
  Handle<Text> month;
  Handle<Text> day;
  Handle<ui::TimerController> endTimer;
  Node userBalloon;
  bool autoOpenChooseTable = true;
  int testStart = 0;
  int testEnd = 1;

  List<Handle<AdventureCheckpointElement>> checkpoints;
  List<Handle<AdventurePrizeElement>> prizes;
  bool prizeJustRedeemed = false;
  Optional<Milestones> milestones;
  Optional<MilestoneUserData> milestoneData;

 private:
  int Count() const { return milestones ? milestones->milestones.Count() : 0; }
  /// The walk's two stops, after a redeem or before one.
  std::pair<int, int> Stretch(bool afterRedeem) const;
  /// Every prize but the chest's taken, and its milestone, the last, reached.
  bool ChestReached() const;
  Task<> Enter();
  Task<> GoHome();
  Task<> Move();
  Task<> FollowUp();
  Task<> ShowMission();
  Task<> AutoOpenChoosePanel(float delay);
  Task<> OpenChestPanelLater();
  void ShowBanner();
  void OpenChestPanel();
};

void BuildAdventureMainPanel(Node panel, const AdventureArt& art);

}  // namespace tresk::progression
