#pragma once

#include "match/zones/zone_controller.h"

namespace tresk::match {

enum class RowsDirection { BottomToTop, TopToBottom };

/// Holds its cards on arcs whose tops pass through the zone's object, from left to right.
class FannedZone : public ZoneController {
 public:
  struct Row {
    int cards = 40;
    /// Between the first card and the last, in degrees.
    float maxArc = 30;
    float scale = 1;
    /// Otherwise the row starts at the left end of its widest arc.
    bool center = true;
  };
  struct FanParameters {
    float rowOffset = 50;
    float rotation = 0;
    /// The degrees between two cards, while the row has room for that.
    float minArc = 3;
    float radius = 1000;
    DepthDirection depthDirection = DepthDirection::LeftToRight;
    RowsDirection rowsDirection = RowsDirection::BottomToTop;
    /// The last takes whatever the others have no room for.
    List<Row> rows{Row()};
  };

  Vector3 GetPivotPosition(int cardID) override;
  float GetPivotRotationZ(int cardID) override;
  float GetPivotScale(int cardID) override;
  int GetPivotDepth(int cardID) override;
  /// In degrees from the middle of its arc, counter-clockwise.
  float GetCircumferenceAngle(int cardID);

  int baseDepth = -1;
  FanParameters portrait;
  FanParameters landscape;

 protected:
  struct Place {
    int row;
    int index;
    int cardsInRow;
  };

  FanParameters& Current() { return ByOrientation(portrait, landscape); }
  Place PlaceAt(int index);
};

/// A hand. With reordering off it always has a full hand's slots, and a played card leaves a gap.
class TreskFannedZone : public FannedZone {
 public:
  bool AddCard(int cardID) override;
  bool RemoveCard(int cardID) override;
  List<int> Cards() const override { return HeldCards(); }
  float GetPivotScale(int cardID) override;
  void Inject(Container& container) override;

  int maxCardsInHand = 3;
};

}  // namespace tresk::match
