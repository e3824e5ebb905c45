#include "match/zones/zone_controller.h"

#include "platform/base/format.h"

namespace tresk::match {

bool ZoneController::AddCard(int cardID) {
  if (cards.Contains(cardID)) return false;
  cards.Add(cardID);
  return true;
}

int ZoneController::GetPivotDepth(int cardID) {
  return id * kDepthPerZone + kDepthPerCard * cards.IndexOf(cardID) + 100;
}

List<int> ZoneController::HeldCards() const {
  return cards.Where([](int card) { return card >= 0; });
}

CardPose ZoneController::PoseOf(int cardID) {
  return {GetPivotPosition(cardID).XY(), GetPivotRotationZ(cardID), GetPivotScale(cardID), pivot,
          isHidden};
}

int ZoneController::DepthInRow(int baseDepth, int row, int index) const {
  return (baseDepth == -1 ? id : baseDepth) * kDepthPerZone + kDepthPerCard * index - 100 * row +
         200;
}

List<Node> ZoneController::NumberedChildren() const {
  List<Node> children;
  while (const Node child = GetNode().Find(ToText(children.Count()))) children.Add(child);
  return children;
}

bool PooledZoneController::AddCard(int cardID) {
  if (!ZoneController::AddCard(cardID)) return false;
  Node place = pool_.FirstOrDefault([](const Node& pooled) { return !pooled.ActiveSelf(); });
  if (!place) pool_.Add(place = GetNode().AddChild({}));
  place.SetName(ToText(cardID));
  place.SetSiblingIndex(cards.IndexOf(cardID));
  place.SetActive(true);
  pivots[cardID] = place;
  return true;
}

bool PooledZoneController::RemoveCard(int cardID) {
  if (const auto entry = pivots.extract(cardID); entry && entry.mapped()) {
    entry.mapped().SetAsLastSibling();
    entry.mapped().SetActive(false);
  }
  return ZoneController::RemoveCard(cardID);
}

Vector3 PooledZoneController::GetPivotPosition(int cardID) {
  const auto entry = pivots.find(cardID);
  return entry == pivots.end() ? Vector3() : entry->second.Position();
}

Node FixedZone::PivotOf(int cardID) const {
  return pivots.At(cards.IndexOf(cardID)).ValueOr(pivots.FirstOrDefault());
}

Vector3 FixedZone::GetPivotPosition(int cardID) {
  return pivots.IsEmpty() ? Vector3() : PivotOf(cardID).Position();
}

float FixedZone::GetPivotRotationZ(int cardID) {
  return pivots.IsEmpty() ? 0 : PivotOf(cardID).Rotation();
}

}  // namespace tresk::match
