/*
 * Lays cards along arcs of a circle, in one or more rows. PlaceAt turns a card's index into a row
 * and a slot, from which the angle, position and depth follow. The derived zone can keep
 * placeholders in the card list, and these count as cards in the layout, so the others hold their
 * places when one is played.
 */
#include "match/zones/fanned_zone.h"

#include "data/tables/play_settings.h"
#include "platform/engine/math/scalar.h"
#include "platform/engine/scene/container.h"
#include "rules/game.h"

namespace tresk::match {

namespace {

constexpr int kPlaceholder = -2;

bool Reorders() { return Singleton<data::PlaySettings>().ReorderHand; }

}  // namespace

FannedZone::Place FannedZone::PlaceAt(int index) {
  const List<Row>& rows = Current().rows;
  int left = cards.Count();
  int row = 0;
  // The last row takes any overflow. With rows of 5 and 5 and 8 cards, index 6 becomes row 1, slot
  // 1, of 3 cards.
  for (; row < rows.Count() - 1 && index >= rows[row].cards; ++row) {
    index -= rows[row].cards;
    left -= rows[row].cards;
  }
  return {row, index, row == rows.Count() - 1 ? left : std::min(left, rows[row].cards)};
}

float FannedZone::GetCircumferenceAngle(int cardID) {
  const Place place = PlaceAt(cards.IndexOf(cardID));
  const Row& row = Current().rows[place.row];
  const auto gaps = static_cast<float>(std::max(place.cardsInRow - 1, 0));
  // Cards sit minArc apart until the row would exceed maxArc. With 6 and 30, four centred cards
  // lie at 9, 3, -3 and -9 degrees, while eleven close up to 3 degrees apart. The floor of one gap
  // avoids dividing by zero for a single card.
  const float step = std::min(Current().minArc, row.maxArc / std::max(gaps, 1.f));
  return (row.center ? step * gaps : row.maxArc) / 2 - step * static_cast<float>(place.index);
}

Vector3 FannedZone::GetPivotPosition(int cardID) {
  const FanParameters& fan = Current();
  const auto row = static_cast<float>(PlaceAt(cards.IndexOf(cardID)).row);
  const float rise = row * (fan.rowsDirection == RowsDirection::BottomToTop ? 1 : -1);
  const auto upwardAt = [](float degrees) {
    return Vector2{-std::sin(degrees * kDegreesToRadians), std::cos(degrees * kDegreesToRadians)};
  };
  // The circle's centre lies one radius below the row, so an unrotated card at angle 0 in row 0
  // lands on the node's origin.
  const Vector2 centre = upwardAt(fan.rotation) * (rise * fan.rowOffset - fan.radius);
  return GetNode().LocalToWorld(centre + upwardAt(GetPivotRotationZ(cardID)) * fan.radius);
}

float FannedZone::GetPivotRotationZ(int cardID) {
  return Current().rotation + GetCircumferenceAngle(cardID);
}

float FannedZone::GetPivotScale(int) {
  // Uses the last card's row for every card, so the whole fan shares one scale.
  return Current().rows[PlaceAt(cards.Count() - 1).row].scale;
}

int FannedZone::GetPivotDepth(int cardID) {
  const int index = cards.IndexOf(cardID);
  const bool lastOnTop = Current().depthDirection == DepthDirection::LeftToRight;
  return DepthInRow(baseDepth, PlaceAt(index).row, lastOnTop ? index : cards.Count() - 1 - index);
}

void TreskFannedZone::Inject(Container& container) {
  maxCardsInHand = container.Resolve<rules::Game>()->GameState.GameMode.GetCards();
}

bool TreskFannedZone::AddCard(int cardID) {
  if (cards.Contains(cardID)) return false;
  if (Reorders()) {
    cards = HeldCards();
  } else {
    while (cards.Count() < maxCardsInHand) cards.Add(kPlaceholder);
  }
  const int gap = cards.IndexOf(kPlaceholder);
  if (gap < 0) return FannedZone::AddCard(cardID);
  cards[gap] = cardID;
  return true;
}

bool TreskFannedZone::RemoveCard(int cardID) {
  const int index = cards.IndexOf(cardID);
  if (index < 0) return false;
  // Without reordering the gap stays, and the next card added can take it.
  cards[index] = kPlaceholder;
  if (Reorders()) cards = HeldCards();
  return true;
}

float TreskFannedZone::GetPivotScale(int cardID) {
  // A long hand keeps one size while it is dealt and played.
  const auto row = Current().rows.Find([&](const Row& r) { return r.cards >= maxCardsInHand; });
  return maxCardsInHand > 3 && row ? row->scale : FannedZone::GetPivotScale(cardID);
}

}  // namespace tresk::match
