#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "data/user/team_user_data.h"
#include "events/seasonality/seasonality.h"
#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/tween/tween.h"

namespace tresk {
class Animator;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace tresk
namespace tresk::ui {
class AnimatorProxy;
class ImageFillAmountTimer;
class TimerController;
}  // namespace tresk::ui
namespace tresk::clubs {
class EmblemFiller;
}

namespace tresk::club_wars {

/// What one castle of the war shows: a club of the round, as the panel sees it now.
struct MedievalWarCastleContext {
  /// The dragon stands on this castle and attacks it.
  bool HasDragon() const;
  /// Whether the dragon's arrival or departure is news to the player.
  bool ShouldAnimateDragon() const;
  bool ShouldDragonEnter() const;
  bool ShouldDragonExit() const;

  std::string teamId;
  bool isOwnCastle = false;
  data::EmblemData teamLogo;
  std::string teamName;
  int rank = 0;
  int currentLife = 0;
  MedievalWarCastleStatus status = MedievalWarCastleStatus::idle;
  DateTime startRepair;
  DateTime endRepair;
  /// Start the bar from the health the player saw last, and move it to `currentLife`.
  bool shouldCheckForAnimation = false;
  Optional<MedievalWarDragonData> dragonData;
  Optional<DragonGraphics> dragonGraphics;

 private:
  bool DragonHere() const;
};

/// A dragon stay's start as the controller remembers it: one text for one moment.
std::string DragonStayText(const MedievalWarDragonStatusData& stay);

/// The castle context of a club of the round.
MedievalWarCastleContext CastleContextOf(const MedievalWarTeamData& team, bool own,
                                         const MedievalWarContext& context);

/// The dragon's figure on a castle: it enters, leaves and takes blows, each a promise that
/// settles when its animation has played.
class DragonPrefabBridge : public Component {
 public:
  Promise<> EnterDragon(bool animated);
  Promise<> ExitDragon(bool animated);
  Promise<> AnimateDamagedDragon();

  Handle<ui::AnimatorProxy> animator;
};

/// Places the dragon's figure on its castle once; entries and exits afterwards only show it or
/// hide it.
class DragonPrefabController : public Component {
 public:
  void Fill(const Optional<DragonGraphics>& graphics, bool myCastle);
  Promise<> EnterDragon(bool animated) { return Bridge()->EnterDragon(animated); }
  Promise<> ExitDragon(bool animated) { return Bridge()->ExitDragon(animated); }
  Promise<> AnimateDamagedDragon() { return Bridge()->AnimateDamagedDragon(); }
  /// The figure; asked before any fill, it is the default one.
  Handle<DragonPrefabBridge> Bridge();

  Template defaultPrefab;

 private:
  Handle<DragonPrefabBridge> _bridge;
};

/// The castle's seasonal pictures.
struct MedievalWarCastleSkinUI : events::SkinUI {
  std::string castleGround;
  std::string castleBase;
  std::string castleBaseDestroyed;
  std::string castleHoleLeft;
  std::string castleHoleRight;
  std::string topHole;
  std::string towerLeft;
  std::string towerRight;
  std::string towerRightDestroyed;
  std::string towerRightHole;
};

/// Puts a season's castle pictures on a castle.
class MedievalWarCastleSkinUIHandler : public events::AbstractSkinUIHandler {
 public:
  Handle<Image> castleGround;
  Handle<Image> castleBase;
  Handle<Image> castleBaseDestroyed;
  Handle<Image> castleHoleLeft;
  Handle<Image> castleHoleRight;
  Handle<Image> topHole;
  Handle<Image> towerLeft;
  Handle<Image> towerRight;
  Handle<Image> towerRightDestroyed;
  Handle<Image> towerRightHole;

 protected:
  events::ISeasonalityController* Controller() override;
  void InternalFill() override;
};

/// One castle of the war: its club, its health and damage, the own castle's repair, the dragon on
/// it with its countdown and ring, and the fireball between castles.
class MedievalWarCastleFiller : public Component {
 public:
  static constexpr char openBool[] = "open";
  static constexpr char MEDIEVALWAR_CASTLE_FEED_SLIDER[] =
      "MedievalWarCastleFeedImageLastValue_{0}";
  static constexpr char MEDIEVALWAR_CASTLE_ATTACK_SLIDER[] =
      "MedievalWarCastleAttackImageLastValue_{0}";
  static constexpr char SCHEDULER_KEY[] = "forceReloadContextScheduler_{0}_{1}";

  /// One stage of damage: what shows from its threshold of health up.
  struct CastleGraphics {
    void SetState(float duration) const;

    int threshold = 0;
    List<Handle<CanvasGroup>> toEnable;
    List<Handle<CanvasGroup>> toDisable;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Fill(MedievalWarCastleContext ctx);
  void AnimateSlider(float duration, bool animateState);
  void PrepareFireball();
  Promise<> AnimateFireball(Node target);
  void OnFireballCollision();
  void OpenRepairInProgressPopup();
  void OpenRepairPopup();
  void OpenDragonPopup();
  /// The dragon's countdown and the repair's, each on its line.
  bool StatusOnTwoLines() const;

  float LastFeedImageValue() const;
  void SetLastFeedImageValue(float value) const;
  float LastAttackImageValue() const;
  void SetLastAttackImageValue(float value) const;

  Handle<Image> roof;
  Handle<Image> roofHole;
  List<CastleGraphics> castles;
  List<Node> enabledIfOwnCastle;
  Handle<tresk::Slider> healthSlider;
  Handle<Text> healthText;
  List<Handle<clubs::EmblemFiller>> emblem;
  Handle<Text> teamName;
  Node rankEmblem;
  Node fireballContainer;
  Node startingPoint;
  float velocity = 900;
  Node fireball;
  Node explosion;
  Node castleHurt;
  Node castleHealed;
  Node dragonLine;
  Node repairContainer;
  Node repairBalloon;
  Node repairInProgressButton;
  Handle<ui::ImageFillAmountTimer> repairProgress;
  Handle<ui::TimerController> repairTimer;
  Handle<ui::AnimatorProxy> repairInProgressAnimator;
  Handle<DragonPrefabController> dragonController;
  Handle<ui::AnimatorProxy> dragonTimerButton;
  Handle<ui::TimerController> dragonTimer;
  Handle<ui::ImageFillAmountTimer> dragonTimerFillImage;
  Handle<Image> attackDragonFillImage;
  Handle<Image> feedDragonFillImage;
  Handle<MedievalWarCastleSkinUIHandler> skin;

  Optional<MedievalWarCastleContext> currentContext;

 private:
  /// The war again once the running repair ends, so that the castle shows its health back.
  void ScheduleRepairEnd(bool askIfOver = false) const;
  /// Where a dragon ring stood before this fill and where it goes: the bar moves once the
  /// navigation is done.
  struct RingMove {
    float previous = 0;
    float next = 0;
  };
  // The steps of a fill, in their order.
  void ShowHealthAndStage(const MedievalWarCastleContext& ctx);
  void ShowClub(const MedievalWarCastleContext& ctx);
  void ShowDragon(const MedievalWarCastleContext& ctx);
  /// The dragon's stay on its line: its countdown and the ring of the attack or of the tribute.
  RingMove ShowDragonStay(const MedievalWarCastleContext& ctx);
  RingMove StartDragonStay(const MedievalWarDragonData& dragon);
  void ShowRepair(const MedievalWarCastleContext& ctx);
  int StageFor(int health) const;
  void ShowHealth(float health);
  std::string SchedulerKey() const;
  Routine WhenUnlocked(float previous, float next);
  /// The bar's move to the health last filled; a newer fill or move ends it first, or its end
  /// would put back the older health over the newer one.
  Tween healthMove_;
};

/// A castle card, with its dragon and its shot.
MedievalWarCastleFiller& BuildMedievalWarCastle(Node parent, std::string name);

/// The hill's castle cells, where each status keeps to one line; the tour's, in its popup's column;
/// the hill's ground around its grid. Each cell is as tall as a card's lines within its paper's
/// margins: the name, the castle, a line of what is under way and the health bar.
inline constexpr Vector2 kCastleCell{334, 320};
inline constexpr Vector2 kTourCastleCell{296, 320};
inline constexpr float kHillMargin = 2;
/// What a second line of a castle's status takes: a button and the gap above it.
inline constexpr float kCastleStatusLine = 68;
/// The height of the castles' cells, `oneLine` where each status keeps to one line, a line more
/// while any shown castle has two, and as tall as the tallest shown card asks, as one whose club's
/// name takes two lines.
float CastleCellHeight(float oneLine, const List<Handle<MedievalWarCastleFiller>>& castles);

}  // namespace tresk::club_wars
