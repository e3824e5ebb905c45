#pragma once

#include "match/zones/zone_controller.h"

namespace tresk::match {

/// The middle of the table. A card keeps its slot until it is taken, and the next one to come takes
/// the lowest that is free, so that nothing shifts under the player's eyes.
class TreskTableZone : public ZoneController {
 public:
  /// Stands for a card, to ask where a capture of several is gathered.
  static constexpr int kGatheringPlace = -1;

  struct Parameters {
    float randomRotation = 10;
    float scale = 0.75f;
    List<Node> pivots;
    /// The slots whose pivots are active only while they hold a card.
    List<int> adaptivePivots;
  };

  bool AddCard(int cardID) override;
  bool RemoveCard(int cardID) override;
  Vector3 GetPivotPosition(int cardID) override;
  float GetPivotRotationZ(int cardID) override;
  float GetPivotScale(int) override { return Current().scale; }
  int GetPivotDepth(int cardID) override;
  void FillFromChildren() { Current().pivots = NumberedChildren(); }

  List<Node> layoutsForRebuild;
  Parameters portrait;
  Parameters landscape;

 private:
  Parameters& Current() { return ByOrientation(portrait, landscape); }
  Node PivotOf(int cardID);
  void SwitchAdaptivePivot(int slot, bool on);

  int extraPivotsActive_ = 0;
  std::map<int, float> randomRotations_;
};

}  // namespace tresk::match
