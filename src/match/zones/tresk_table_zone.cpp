#include "match/zones/tresk_table_zone.h"

#include "data/tables/play_settings.h"
#include "platform/base/random.h"
#include "platform/engine/layout/layout.h"

namespace tresk::match {

namespace {

constexpr int kEmptySlot = -1;
constexpr Vector3 kGatheringPoint{0, 20, 0};

}  // namespace

bool TreskTableZone::AddCard(int cardID) {
  int slot = cards.IndexOf(kEmptySlot);
  if (slot >= 0) {
    cards[slot] = cardID;
  } else {
    slot = cards.Count();
    cards.Add(cardID);
  }
  SwitchAdaptivePivot(slot, true);
  return true;
}

bool TreskTableZone::RemoveCard(int cardID) {
  const int slot = cards.IndexOf(cardID);
  if (slot < 0) return false;
  if (extraPivotsActive_ > 0) SwitchAdaptivePivot(slot, false);
  if (Current().pivots.HasIndex(slot)) {
    cards[slot] = kEmptySlot;
  } else {
    cards.RemoveAt(slot);
  }
  return true;
}

void TreskTableZone::SwitchAdaptivePivot(int slot, bool on) {
  if (Current().adaptivePivots.Contains(slot) && Current().pivots.HasIndex(slot)) {
    extraPivotsActive_ += on ? 1 : -1;
    Current().pivots[slot].SetActive(on);
  }
  for (const Node& layout : layoutsForRebuild) {
    if (layout) Layout::RebuildNow(layout);
  }
}

Node TreskTableZone::PivotOf(int cardID) {
  const List<Node>& pivots = Current().pivots;
  return pivots.At(cards.IndexOf(cardID)).ValueOr(pivots.FirstOrDefault());
}

Vector3 TreskTableZone::GetPivotPosition(int cardID) {
  if (cardID < 0) return kGatheringPoint;
  const Node place = PivotOf(cardID);
  return place ? place.Position() : Vector3();
}

float TreskTableZone::GetPivotRotationZ(int cardID) {
  if (!Singleton<data::PlaySettings>().RotateOnTable) return 0;
  const auto [tilt, fresh] = randomRotations_.try_emplace(cardID);
  if (fresh) tilt->second = Random::Shared().NextFloat(-1, 1) * Current().randomRotation;
  const Node place = cardID < 0 ? Node() : PivotOf(cardID);
  return tilt->second + (place ? place.Rotation() : 0);
}

int TreskTableZone::GetPivotDepth(int cardID) {
  if (cardID < 0) return cards.Count() + id * kDepthPerZone + 100;
  return ZoneController::GetPivotDepth(cardID);
}

}  // namespace tresk::match
