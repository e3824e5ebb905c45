#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_records.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}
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
};

/// Announces the bombs just bought.
class MedievalWarBombPurchasedFiller : public Component {
 public:
  static constexpr char kScheduleTag[] = "medievalWarBombPurchasedSchedule";

  void Fill(int count);
  void Hide();
  void HideAnimationCallback();

  Handle<ui::SetAnimatorVisible> animator;
  Handle<Text> countText;
  float automaticCloseTimeout = 2.5f;
  Event<> OnBombPurchasedClosed;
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
Handle<MedievalWarDragonSituationalOverlayFiller> BuildMedievalWarDragonSituational(Node parent);

}  // namespace tresk::club_wars
