#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class Text;
}  // namespace tresk
namespace tresk::store {
class ExtendedPrizeFiller;
}

namespace tresk::progression {

/// The sheet of a milestones event that slides in over its screen: the prizes collected up to the
/// next milestone, all that the ladder gives, and a purchase that completes every milestone at
/// once. It lists the prizes once; a purchase lists them again.
class SpecialEventsPrizesUI : public Component {
 public:
  void OnDisable() override;
  void OnDestroy() override;

  Promise<> Open();
  Promise<> Close();
  void PurchaseMilestones() { Purchase().Forget(); }
  void SetButtonLabel();
  /// The buttons that offer the completion, shown while a milestone is left to reach: a ladder
  /// climbed to its end has nothing left to sell.
  void ShowOffer();

  Handle<Animator> animator;
  Handle<store::ExtendedPrizeFiller> summaryFiller;
  List<Node> summaryElements;
  /// Says in the collected row that nothing is collected yet, while that is so.
  Node noneCollected;
  Handle<store::ExtendedPrizeFiller> totalFiller;
  List<Node> totalElements;
  Handle<Text> getHereLabel;
  Node openButton;
  Node completeButton;
  Node spinner;
  Handle<Text> price;
  std::string purchaseProductId = "easter18_egg";
  /// The milestone completed by a purchase.
  Event<int> MilestonesFilled;
  bool initialized = false;

 private:
  Task<> Slide(bool visible);
  Task<> FillPrizes();
  /// The price of the completion, once the store has started and knows the product.
  Task<> FillPrice();
  void Fill();
  /// The lists go, to be filled again at the next showing.
  void ClearPrizes();
  Task<> Purchase();

  /// The ladder whose prizes the lists hold.
  std::string filledLadder_;
};

}  // namespace tresk::progression
