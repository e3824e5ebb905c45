#pragma once

#include "match/zones/zone_controller.h"

namespace tresk::match {

class CardGenerator;

/// Holds its cards side by side, overlapping as much as the zone's width demands.
class GridZoneController : public PooledZoneController {
 public:
  struct RowParameters {
    Vector2 offset;
    float scale = 1;
  };
  struct ZoneParameter {
    float rotation = 0;
    DepthDirection direction = DepthDirection::RightToLeft;
    int rowElements = 10;
    float maxCellSize = 150;
    List<RowParameters> rows{RowParameters()};
  };

  bool AddCard(int cardID) override;
  bool RemoveCard(int cardID) override;
  Vector3 GetPivotPosition(int cardID) override;
  float GetPivotRotationZ(int) override { return CurrentParameters().rotation; }
  float GetPivotScale(int) override { return RowAt(cards.Count() - 1).scale; }
  int GetPivotDepth(int cardID) override;
  ZoneParameter& CurrentParameters() { return ByOrientation(portrait, landscape); }

  int baseDepth = -1;
  ZoneParameter portrait;
  ZoneParameter landscape;

 protected:
  virtual float CellSize(int cells);
  void Arrange();

 private:
  const RowParameters& RowAt(int index);
};

/// A hand. With reordering off, extra pivots stand in for the cards that a full hand would have.
class TreskGridZoneController : public GridZoneController {
 public:
  bool AddCard(int cardID) override;
  bool RemoveCard(int cardID) override;
  void Inject(Container& container) override;

  int maxCardsInHand = 3;

 protected:
  float CellSize(int cells) override;

 private:
  List<Node> ActiveExtraPivots() const;
  Node AddExtraPivot();

  Handle<CardGenerator> generator_;
  List<Node> extraPivots_;
};

}  // namespace tresk::match
