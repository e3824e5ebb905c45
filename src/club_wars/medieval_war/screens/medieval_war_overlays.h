#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_records.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/tween/tween.h"

namespace tresk {
class Animator;
class Image;
class Text;
}  // namespace tresk
namespace tresk::ui {
class SetAnimatorVisible;
}

namespace tresk::club_wars {

class MedievalWarSuccessfulAttackFiller;

/// Says how the player's last war match went, and the gem it mined; it hides itself after a while.
class MedievalWarMatchOutcomeFiller : public Component {
 public:
  static constexpr char kScheduleTag[] = "medievalWarMatchOverlaySchedule";

  void Fill(int outcome, const std::string& matchId, bool gemsActive, bool canMine,
            bool maxGemsReached);
  void Hide();
  void HideAnimationCallback();

  Handle<ui::SetAnimatorVisible> animator;
  Node wonContainer;
  Node lostContainer;
  float automaticCloseTimeout = 3;
  Event<> OnMatchOutcomeClosed;
  Handle<MedievalWarSuccessfulAttackFiller> successfulAttack;
  Node swordImage;
  Node successfulAttackText;
  Node mascotContainer;
  /// The heights of the sword, the text and the mascot without and with the gem result, in the
  /// scene's own places: where the gem's row takes room in a column, both rows may be the same.
  struct Heights {
    float sword, text, mascot;
  };
  Heights withoutGem{317, 100, -150};
  Heights withGem{620, 380, 200};
};

/// Announces the bombs just bought: the bomb swells in over rays, then flies to the counter.
class MedievalWarBombPurchasedFiller : public Component {
 public:
  static constexpr char kScheduleTag[] = "medievalWarBombPurchasedOverlaySchedule";

  void Fill(int bombPurchased);
  void StartEnterAnimation();
  void ResetAnimation();
  void StartEndAnimation();
  void Hide();

  Event<> OnBombPurchasedClosed;
  Node targetBombPosition;
  Node startBombPosition;
  Node contentContainer;
  Node popupContainer;
  Handle<Image> background;
  Handle<Image> bombIcon;
  Handle<Image> rays;
  Handle<Text> bombPurchasedLabel;
  float automaticCloseTimeout = 2.5f;

 private:
  Tween animation_;
};

/// The rules of the war bombs, "MedievalWarBombsInfoPopup": once read, they do not open again.
class MedievalWarBombsInfoPopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill();
  void ToggleScroll(bool open);
  void CloseScroll();
  void OnClick_Confirm();
  void OnStartTransition(std::string panelFrom, std::string panelTo);

  Handle<Animator> animator;

 private:
  Routine Close();
  Subscription transition_;
};

/// Tells how the dragon's stay at the player's club ended.
class MedievalWarDragonSituationalOverlayFiller : public Component {
 public:
  static constexpr char MEDIEVAL_WAR_MATCH_OUTCOME_SHEDULE[] =
      "medievalWarSituationalDragonSchedule";

  void Fill(const MedievalWarDragonData& dragonData);
  void Hide();
  void HideAnimationCallback();

  Handle<ui::SetAnimatorVisible> animator;
  Node attackSuccess;
  Node feedSuccess;
  Node timeout;
  Handle<Text> attackSuccessDescription;
  Handle<Text> timeoutDescription;
  float automaticCloseTimeout = 4;
  Event<> OnDragonSituationalEverlayClosed;
};

Handle<MedievalWarMatchOutcomeFiller> BuildMedievalWarMatchOutcome(Node parent, std::string name,
                                                                   bool dragon);
Handle<MedievalWarBombPurchasedFiller> BuildMedievalWarBombPurchased(Node parent);
void BuildMedievalWarBombsInfoPopup(Node popup);
Handle<MedievalWarDragonSituationalOverlayFiller> BuildMedievalWarDragonSituational(Node parent);

}  // namespace tresk::club_wars
