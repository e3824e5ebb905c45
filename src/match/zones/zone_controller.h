#pragma once

#include <map>

#include "foundation/device/orientation.h"
#include "match/cards/card_animator.h"

namespace tresk::match {

/// A place where cards lie. It says where each belongs, and never moves one itself.
class IZoneController {
 public:
  virtual ~IZoneController() = default;
  virtual int ID() const = 0;
  /// Its cards lie face down.
  virtual bool IsHidden() const = 0;
  virtual bool IsActive() const = 0;
  virtual Vector2 Pivot() const = 0;
  virtual bool AddCard(int cardID) = 0;
  virtual bool RemoveCard(int cardID) = 0;
  /// An id below 0 is an empty slot.
  virtual List<int> Cards() const = 0;
  virtual Vector3 GetPivotPosition(int cardID) = 0;
  virtual float GetPivotRotationZ(int cardID) = 0;
  virtual float GetPivotScale(int cardID) = 0;
  virtual int GetPivotDepth(int cardID) = 0;
};

class ZoneController : public Component, public IZoneController {
 public:
  int ID() const override { return id; }
  bool IsHidden() const override { return isHidden; }
  bool IsActive() const override { return GetNode().ActiveInHierarchy(); }
  Vector2 Pivot() const override { return pivot; }
  bool AddCard(int cardID) override;
  bool RemoveCard(int cardID) override { return cards.Remove(cardID); }
  List<int> Cards() const override { return cards; }
  float GetPivotScale(int) override { return 1; }
  int GetPivotDepth(int cardID) override;

  /// Without the empty slots.
  List<int> HeldCards() const;
  CardPose PoseOf(int cardID);

  /// The zone of the rules that it shows.
  int id = 0;
  bool isHidden = false;
  Vector2 pivot = anchor::kCenter;

 protected:
  static constexpr int kDepthPerZone = 500;
  static constexpr int kDepthPerCard = 4;

  template <class Parameters>
  static Parameters& ByOrientation(Parameters& portrait, Parameters& landscape) {
    const bool wide = OrientationManager::CurrentOrientation() == ScreenOrientation::LandscapeLeft;
    return wide ? landscape : portrait;
  }
  /// For cards in rows. A `baseDepth` of -1 stands for the zone's id.
  int DepthInRow(int baseDepth, int row, int index) const;
  /// The children named "0", "1" and so on.
  List<Node> NumberedChildren() const;

  List<int> cards;
};

enum class DepthDirection { LeftToRight, RightToLeft };

/// Gives each card a child object, which a layout on the zone's own object places.
class PooledZoneController : public ZoneController {
 public:
  bool AddCard(int cardID) override;
  bool RemoveCard(int cardID) override;
  Vector3 GetPivotPosition(int cardID) override;

 protected:
  std::map<int, Node> pivots;

 private:
  List<Node> pool_;
};

/// A card takes the pivot of its index; those beyond the last pivot share the first.
class FixedZone : public ZoneController {
 public:
  Vector3 GetPivotPosition(int cardID) override;
  float GetPivotRotationZ(int cardID) override;
  float GetPivotScale(int) override { return scale; }
  void FillFromChildren() { pivots = NumberedChildren(); }

  float scale = 0.75f;
  List<Node> pivots;

 private:
  Node PivotOf(int cardID) const;
};

}  // namespace tresk::match
