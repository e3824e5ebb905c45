#pragma once

#include <string>

#include "data/prizes/extended_prize.h"
#include "foundation/async/promise.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "platform/base/event.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "progression/missions/milestones_records.h"

namespace tresk {
class Animator;
class Button;
class Image;
class Text;
}  // namespace tresk
namespace tresk::store {
class PrizeChest;
}

// The adventure's map: the path that the avatar walks, and the checkpoints, prizes and chest on
// it. With N milestones, stop 2k is milestone k's checkpoint, 2k+1 its prize, 2N-1 the chest (the
// last milestone's prize) and 2N lies past it.
namespace tresk::progression {

class BaseAdventureChoosePanel;

/// Walks the avatar along the path's points, from stop to stop.
class AdventurePathManager : public Component {
 public:
  static constexpr float kDefaultSpeed = 400;

  int CurrentIndex() const { return currentElementIndex; }
  float Speed() const { return speedPortrait; }
  /// The points' positions, read afresh.
  List<Vector3> CurrentPath() const;
  const List<int>& CurrentIndexes() const { return portraitPathIndexes; }
  int StopCount() const { return CurrentIndexes().Count(); }

  void PlaceTo(int elementIndex);
  Promise<> MoveToElement(int startPathElement, int endPathElement);
  Promise<> MoveToNext();
  Promise<> MoveTo(int startIndex, int endIndex, float speed);
  Promise<> MoveBackHome(float speed);
  void OrientationChanged() { PlaceTo(currentElementIndex); }

  int currentElementIndex = 0;
  float speedPortrait = kDefaultSpeed;
  float speedLandscape = 600;
  List<int> portraitPathIndexes;
  List<int> landscapePathIndexes;
  Node portraitPathPositionPlaceholders;
  Node landscapePathPositionPlaceholders;
  Node toMove;
  /// The map's scroll, which a placing brings to the avatar's stop, when the map is taller than
  /// the screen.
  Handle<ScrollRect> follow;

 private:
  Task<> Walk(List<Vector3> points, float speed, int move);
  int moves_ = 0;
};

/// What a prize of the map shows and how it is opened.
class BaseAdventurePrizeElement : public Component {
 public:
  virtual void Set(int level) { LevelNumber = level; }
  virtual void Init(int currentMilestone) = 0;
  virtual void SetOpenable() = 0;
  virtual void SetReady() = 0;
  virtual void ResetAnimator() {}
  /// A copy stands for the same milestone, with the same prizes.
  void CopyTo(Node copy) const override;

  int LevelNumber = 0;
  PrizeList Values;
  /// Raised once the server granted the prize.
  Event<> redeemed;
  /// Raised when the server refused it or could not be reached: it may be opened again.
  Event<> failed;
};

/// A milestone's prize on the map.
class AdventurePrizeElement : public BaseAdventurePrizeElement {
 public:
  void Init(int currentMilestone) override;
  void SetOpenable() override;
  void SetReady() override;
  void ResetAnimator() override;
  void SetColor(Color color);
  void OpenPrize();
  void OpenPanelToShowPrize();

  /// The second is hidden once the prize is opened.
  List<Handle<Image>> components;
  Node rays;
  Node uiParticle;
  Color clearColor = Color::White();
  Color darkColor = Color::Hex(0x3a3a3a);
  /// With the triggers "Reset" and "Open".
  Handle<Animator> animator;
  Node openButton;
  List<Node> overlayEffects;
  bool showAlwaysRays = false;

 private:
  void SetShown(bool opened);
  void SetOpened();
  void SetHidden();
  Task<> Open();
};

/// The chest at the end of the map, with a lock for each key.
class AdventureChestElement : public BaseAdventurePrizeElement {
 public:
  void Init(int currentMilestone) override;
  void SetOpenable() override;
  void SetReady() override;
  Promise<> Unlock(int key);
  void UnlockOne() { Unlock(0).Forget(); }
  void UnlockTwo() { Unlock(1).Forget(); }
  void UnlockThree() { Unlock(2).Forget(); }
  void OpenChest();
  void OpenPanelToShowPrize();
  int LocksHidden() const;

  List<Node> locks;
  Node chain;
  /// With the int "Lock" and the trigger "Unlock".
  Handle<Animator> chainAnimator;
  Node openButton;
  Handle<store::PrizeChest> prizeChest;
  int keysOwned = 0;

 private:
  Task<> PlayUnlock(int key);
  Task<> Open();
};

/// A milestone's mission on the map.
class AdventureCheckpointElement : public Component {
 public:
  void Set(int level);
  void Init(int currentMilestone);
  void OpenChoosePanel();

  Node completed;
  Node current;
  Node toComplete;
  List<Handle<Text>> checkpointNumbers;
  int levelNumber = 0;
};

/// The adventure's poster outside the map: the keys, the targets reached and the end date.
class AdventurePosterElement : public Component {
 public:
  void OnEnable() override;
  void NavigateToMainPanel();
  int CurrentMilestone() const { return milestoneData ? milestoneData->nextMilestone : 0; }

  Handle<Text> keysText;
  Handle<Text> targetsText;
  Node completedText;
  Handle<AdventureChestElement> adventureChest;
  Node closedChest;
  Node openedChest;
  Handle<Text> monthText;
  Handle<Text> dayText;
  Optional<Milestones> milestones;
  Optional<MilestoneUserData> milestoneData;

 private:
  Task<> Load();
  void Fill();
};

/// The adventure's rules.
class AdventureInfoPopup : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;

  List<Handle<Text>> rules;
};

}  // namespace tresk::progression
