#pragma once

#include <string>

#include "cloud/records/match_records.h"
#include "competitions/club_chest/team_chest_records.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace tresk

namespace tresk::ui {
class TimerController;
class UserInfoPanel;
}  // namespace tresk::ui

namespace tresk::clubs {
class EmblemFiller;
}

namespace tresk::store {
class SingleItemPriceSetter;
}

// The club chest's screens: its panel with the members and the division's board, its button on
// the club, its popups and the flight of points won.
namespace tresk::competitions {

class TeamChestController;

/// One row of the members list: a member, or one of the two bars.
struct TeamChestV2teamScrollElementData {
  bool thresholdBar = false;
  bool exPointsBar = false;
  int rank = -1;
  TeamChestV2MemberData data;
  bool underlay = false;
  bool highlighted = false;
};

class TeamChestV2TeamScrollElement : public Component {
 public:
  Node underlay;
  Node highlight;
  Handle<Text> rank;
  Handle<ui::UserInfoPanel> user;
  Handle<Text> score;

  void Fill(const TeamChestV2teamScrollElementData& data);
};

class TeamChestV2TeamScrollBar : public Component {
 public:
  Handle<Text> text;
  Node thresholdSprite;
  Node exMembersSprite;

  void Fill(const std::string& mode, const std::string& content);
};

/// The members, the best first, with the bar of the threshold above the first below it.
class TeamChestV2TeamScroller : public Component {
 public:
  Node content;
  Template scrollElement;
  Template scrollBar;
  List<TeamChestV2teamScrollElementData> members;
  int currentThreshold = 0;
  int currentExPoints = 0;
  bool filled = false;

  void Fill(const List<TeamChestV2MemberData>& data, int threshold, int externalPoints);
  int GetNumberOfCells() const { return filled ? members.Count() : 0; }
};

class TeamChestV2DivisionScrollElement : public Component {
 public:
  Node underlay;
  Node highlight;
  Handle<Text> rank;
  Handle<clubs::EmblemFiller> emblem;
  Handle<Text> name;
  Handle<Text> score;
  Node noBonus;
  Node bonus;
  Handle<Text> bonusPercentage;

  void Fill(const TeamChestV2LeaderboardEntryData& data, bool underlay, bool highlighted,
            bool hasBonus, Optional<int> bonusText);
};

/// Keeps the player's club in sight under the division's board: its own row below the list shows
/// while the club's row in the list lies below the list's bottom edge, as if that row stuck there.
class TeamChestV2DivisionEntryMyClubAnchor : public Component {
 public:
  /// The club's row in the list, to follow.
  void Fill(Node anchor);
  void Start() override;
  void LateUpdate() override;

  Node anchor;
  /// The list's visible area.
  Node reference;
  /// The club's own row under the list, shown and hidden from here, which stays active.
  Node row;
  bool setPosition = false;
  bool filled = false;

 private:
  Task<> PlaceAfterAFrame();
};

/// The division's board of clubs, with the bar of the bonus ranks, and the player's club held in
/// view in a row of its own.
class TeamChestV2DivisionScrollFiller : public Component {
 public:
  Node scroll;
  Node noData;
  Node content;
  Template elementPrefab;
  Template barPrefab;
  Handle<TeamChestV2DivisionScrollElement> myClub;
  Handle<TeamChestV2DivisionEntryMyClubAnchor> anchor;
  Handle<TeamChestV2TeamScrollBar> rowTop;
  Handle<Text> message;
  bool filled = false;

  void Fill(const TeamChestV2Status& status);
};

/// "TeamChestMainPanel": the club's level and its progress, the time left, the booster, the
/// redeem, the members and the division's board. It replays the climb since the player last saw
/// it, level by level, when it gets the focus.
class TeamChestV2MainPanelFiller : public Component {
 public:
  static constexpr char LAST_TEAM_VALUE[] = "TeamChestV2_LastSeenTeamValue_{0}";
  static constexpr char LAST_TIER_VALUE[] = "TeamChestV2_LastSeenTierValue_{0}";
  static constexpr char LAST_SLIDER_VALUE[] = "TeamChestV2_LastSeenSliderValue_{0}";

  Handle<ui::TimerController> timer;
  Handle<Text> timerLabel;
  Handle<Text> levelText;
  Handle<Image> tierIcon;
  Handle<Text> tierText;
  Node boosterNotActive;
  Node boosterActive;
  Node boosterGotBalloon;
  Node boosterRedeemBalloon;
  Node progressHint;
  Node maxProgress;
  Node inProgress;
  Node redeem;
  Handle<Slider> slider;
  Handle<Image> tierIconLeft;
  Handle<Image> tierIconRight;
  Handle<Text> tierTextLeft;
  Handle<Text> tierTextRight;
  Node groupInProgress;
  Handle<Image> completedTierIcon;
  Handle<Text> completedTierText;
  Node groupCompleted;
  Handle<clubs::EmblemFiller> teamEmblem;
  Handle<TeamChestV2TeamScroller> teamScroller;
  Handle<TeamChestV2DivisionScrollFiller> divisionScroll;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<TeamChestContext> context);
  void CustomFill();
  void FillSlider();
  void FillSliderValues(int currentTier, int currentPoints);
  void FillOnlyTiers(Handle<Text> leftText, Handle<Image> leftIcon, int currentTier,
                     bool shouldFillSecond, Handle<Text> rightText, Handle<Image> rightIcon);
  void OnFocus(bool entering);
  void ContextUpdateHandler(const Ref<navigation::IPanelContext>& context);
  void OnCountdownEnded() { ContextUpdateHandler(_context); }
  /// Closes the panel with whatever stands over it.
  static Task<> Leave();
  void OnBoosterClick();
  void OnRedeemClick();
  void OnInfoClick();

  std::string LastTeamValue() const;
  int LastTierValue() const;
  int LastSliderValue() const;
  bool ShouldAnimate() const { return _shouldAnimate; }

 private:
  Task<> Replay();
  void FinalState(bool isLastTier);
  TeamChestController& Controller() const;

  Ref<TeamChestContext> _context;
  Optional<TeamChestV2Status> _chestStatus;
  bool _shouldAnimate = false;
  std::string _lastTeamValue;
  int _lastTierValue = 0;
  int _lastSliderValue = 0;
};

/// The club chest's button on the club: the event's phase, its countdown and the club's level.
class TeamChestV2ButtonFiller : public Component {
 public:
  Node shiny;
  Node eventAvailable;
  Node noEventAvailable;
  Node maintenanceEvent;
  Node lowDivisionContainer;
  Node highDivisionContainer;
  Handle<Image> minDivisionCrest;
  Handle<Text> minDivisionText;
  Node startingContainer;
  Handle<ui::TimerController> startingTimer;
  Node activeContainer;
  Handle<ui::TimerController> activeTimer;
  Handle<Text> levelText;
  Handle<Text> tierText;
  Handle<Image> tierImage;
  Node endingContainer;
  Handle<ui::TimerController> endingTimer;
  Node toRedeemText;
  Node redeemedText;

  void OnEnable() override;
  void OnDisable() override;
  void Fill(const Ref<navigation::IPanelContext>& context);
  void CustomFill(const TeamChestContext& context);
  void OnClick();
  void OnCountdownEnded();

 private:
  Task<> Load();
  Ref<TeamChestContext> shown_;  // the context drawn last
};

/// "TeamChestInfoPopup": how many points each action earns, a row per value, the highest first.
/// One action that earns a row's points.
class TeamChestV2InfoObjectiveFiller : public Component {
 public:
  Handle<Text> text;

  void Fill(const std::string& label);
};

class TeamChestV2InfoPointFiller : public Component {
 public:
  Handle<Text> pointsLabel;
  Handle<Text> pointsSubLabel;
  /// The actions that earn so many points, a line each from `objectivePrefab`.
  Node objectiveContainer;
  Template objectivePrefab;
  bool filled = false;

  void Fill(int points, const List<data::ConfigPoints>& configs);
};

class TeamChestV2InfoPopupFiller : public Component {
 public:
  List<Handle<TeamChestV2InfoPointFiller>> pointsFiller;

  void Fill();
};

/// "TeamChestBoosterPopup": the booster's price and its buy.
class TeamChestV2BoosterPopupFiller : public Component {
 public:
  Handle<store::SingleItemPriceSetter> priceSetter;

  void Fill(Ref<TeamChestContext> context);
  void Buy();
};

/// The first run's condition of the chest's tour: the club's division takes part and the event
/// is on.
struct TeamChestV2FTUECondition {
  static bool Evaluate();
};

/// The flight of chest points won: shown, counted up with the booster, and gone.
class TeamChestV2PointsAnimationFiller : public Component {
 public:
  Handle<Text> pointCounter;
  Node booster;
  Handle<Animator> animator;
  double pauseBeforeCounter = 0.4;
  double minTimeAfterEnter = 1.5;
  double pauseAfterCounter = 0.8;

  void OnEnable() override;
  void OnDisable() override;
  void OnTeamChestPointsGained(const cloud::TeamChestV2Points& score);
  void OnElementShown();
  void TestBooster() { OnTeamChestPointsGained({.booster = true, .points = 4}); }
  void TestNoBooster() { OnTeamChestPointsGained({.booster = false, .points = 5}); }

 private:
  Task<> Play();

  Optional<cloud::TeamChestV2Points> currentScore;
};

void BuildTeamChestMainPanel(Node panel);
void BuildTeamChestButton(Node place);
void BuildTeamChestInfoPopup(Node popup);
void BuildTeamChestBoosterPopup(Node popup);
void BuildTeamChestPointsBadge(Node place);

}  // namespace tresk::competitions
