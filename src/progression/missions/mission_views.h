#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "progression/missions/milestones_records.h"
#include "progression/missions/milestones_util.h"

namespace tresk {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace tresk

namespace tresk::progression {

/// The mission of the milestone being worked on: its title and text, the row of attempts with the
/// consolation prize's place in it, and the objective's bar.
class CurrentMissionPanel : public Component {
 public:
  void Fill(const MissionUserData& missionData, const Mission& currentMission,
            int currentMilestone);

  Handle<Text> missionTitleText;
  Handle<Text> missionDescriptionText;
  Handle<Text> availableMatchesText;
  Handle<Text> matchesEndedText;
  Handle<Text> missionShortDescriptionText;
  Handle<Text> missionCompletionText;
  Node arrowsContainer;
  Node extraArrowContainer;
  Node completedTextContainer;
  /// An attempt not used, one used, the consolation prize still to take and taken (may be empty).
  Template arrowPrefab;
  Template usedArrowPrefab;
  Template consolationPrizePrefab;
  Template usedConsolationPrizePrefab;
  Handle<Slider> completionSlider;
  Handle<Image> sliderFillImage;
  std::string progressFillSprite;
  std::string completedFillSprite;

 private:
  void FillArrows(const MissionUserData& missionData, const Mission& mission) const;
};

/// The animated prize display of the ladder, which on each showing jumps to the milestone it last
/// showed to this player on this ladder.
class MilestonePrizeController : public Component {
 public:
  static constexpr char kLastProgressKey[] = "MilestoneLastProgress_{1}_{0}";

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  /// The milestone last shown; the last one reached on first reading.
  int CurrentUserProgress() const;
  void SetCurrentUserProgress(int value) const;
  void OnMilestoneValueChanged(int value);
  void OnRedeem();
  void ShakeContainer();

  List<Handle<Image>> extraTickets;
  Handle<Animator> animator;

 private:
  std::string Key() const;
  void ShowLeagueTickets();
  Task<> FastForward();
};

/// Plays its "Show" when a milestone is reached during a match.
class MilstoneCompletedSmallPopup : public MilestoneCompletedListener {
 public:
  static constexpr char kGameTablePanel[] = "GameTablePanel";

  void Awake() override;
  void OnMilestoneUnlocked(int milestoneValue) override;

  Handle<Animator> animator;
};

/// The small popup of the match table, over its end screen and under its bar.
MilstoneCompletedSmallPopup& BuildMilestoneCompletedSmallPopup(Node node);

}  // namespace tresk::progression
