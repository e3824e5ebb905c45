#pragma once

#include "data/prizes/extended_prize.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Image;
}
namespace tresk::store {
class ExtendedPrizeFiller;
class PrizeChest;
}  // namespace tresk::store

namespace tresk::progression {

class SuperMissionStar;

/// The first generation's progress chest: a ring that fills towards the goal, with a fixed number
/// of stars around it.
class SuperMissionChest : public Component {
 public:
  int GetActiveStars(int stars) const;
  float GetCircleProgress(int stars) const;
  void Init(int userStarsValue);
  /// Fulfilled once the ring has filled and the new stars are lit.
  Promise<> UpdateProgress(int matchDiff);

  int fixedStarCount = 5;
  List<Handle<SuperMissionStar>> stars;
  Handle<Image> circleProgress;
  int userStars = 0;
  /// Seconds for each step of the ring.
  float speed = 1;

 private:
  Task<> Animate(int from, int to);
};

/// The super mission's chest panel: the chest, what it holds, the opening, and the redemption.
class SuperMissionChestFiller : public Component {
 public:
  /// A chest's context is the second generation's checkpoint chest; any other the first's own.
  void Fill(Ref<navigation::IPanelContext> context);
  void OpenChest();
  /// Fulfilled when it is over; rejected only while another runs.
  Promise<bool> RedeemPrize();

  Handle<store::PrizeChest> chestV1;
  Node chestContainer;
  Node touchText;
  Node redeemedText;
  Node openButton;
  Node closeButton;
  Node gridContainer;
  Handle<store::ExtendedPrizeFiller> prizeFiller;
  List<Node> summaryElements;
  Handle<SuperMissionChest> starChest;
  Handle<store::PrizeChest> currentChest;
  bool v2 = false;
  bool isRedeeming = false;

 private:
  List<Ref<data::IExtendedPrize>> Content() const;
  Task<> Open();
  Task<bool> Redeem();
};

void BuildSuperMissionChestPanel(Node panel);
/// The ring with its stars, for the first generation.
Handle<SuperMissionChest> BuildSuperMissionChest(Node node);

}  // namespace tresk::progression
