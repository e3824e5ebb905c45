#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class Text;
}  // namespace tresk
namespace tresk::data {
class TableConfig;
}
namespace tresk::store {
class PrizeChest;
}

namespace tresk::progression {

class SuperMissionStar;
class SuperMissionStarCounter;

/// The star that a win at the super table adds, and the count of wins stepping up.
class SuperMissionV2EndGameAnimator : public Component {
 public:
  void Init(bool big, int wonOld);
  /// Fulfilled once the star has played and the count reads `wonNew`.
  Promise<> AnimateStar(int wonNew);

  /// With the trigger "go".
  Handle<Animator> animator;
  Handle<Text> matchesWonText;
  Handle<SuperMissionStar> animatedStar;

 private:
  Task<> Play(int wonNew);
};

/// Laid over the end of a match: after a win at the super table that added a star, plays it.
class SuperMissionEndGame : public Component {
 public:
  /// `oldStars` from the player as they were before the match was paid; `table` where it was won.
  void Show(int oldStars, int newStars, const Ref<data::TableConfig>& table);

  Handle<SuperMissionStarCounter> starCounter;
  Handle<SuperMissionV2EndGameAnimator> v2Animator;
  /// With the bool "Visible".
  Handle<Animator> animator;

 private:
  Task<> Run(bool v2, int newStars);
};

/// The popup that asks before a checkpoint's chest is skipped: how many more wins the next one
/// needs.
class SuperMissionV2ConfirmPopupFiller : public Component {
 public:
  /// Acts only on a chest's context.
  void Fill(Ref<navigation::IPanelContext> context);
  /// Skips the chest through the panel, and closes.
  void Confirm();
  static int MatchesLeft(const List<int>& checkpoints, int stars);

  Node chestContainer;
  Handle<Text> matchesLeftText;
  Handle<store::PrizeChest> currentChest;
};

void BuildSuperMissionEndGame(Node node);
void BuildSuperMissionV2ConfirmPopup(Node popup);

}  // namespace tresk::progression
