#include "match/zones/grid_zone_controller.h"

#include "data/tables/play_settings.h"
#include "match/cards/card_generator.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "platform/engine/scene/container.h"
#include "rules/game.h"

namespace tresk::match {

bool GridZoneController::AddCard(int cardID) {
  const bool added = PooledZoneController::AddCard(cardID);
  Arrange();
  return added;
}

bool GridZoneController::RemoveCard(int cardID) {
  const bool removed = PooledZoneController::RemoveCard(cardID);
  Arrange();
  return removed;
}

void GridZoneController::Arrange() {
  const int perRow = CurrentParameters().rowElements;
  const int cells = std::clamp(GetNode().Children().Count(&Node::ActiveSelf), 1, perRow);
  GetNode().GetOrAdd<GridLayoutGroup>().Configure({.cellSize = {CellSize(cells), 0},
                                                   .alignment = anchor::kCenter,
                                                   .constraint = GridConstraint::FixedColumnCount,
                                                   .constraintCount = cells});
  Layout::RebuildNow(GetNode());
}

float GridZoneController::CellSize(int cells) {
  return std::min(GetNode().Size().x / static_cast<float>(cells), CurrentParameters().maxCellSize);
}

const GridZoneController::RowParameters& GridZoneController::RowAt(int index) {
  const ZoneParameter& grid = CurrentParameters();
  return grid.rows[std::clamp(index / grid.rowElements, 0, grid.rows.Count() - 1)];
}

Vector3 GridZoneController::GetPivotPosition(int cardID) {
  return PooledZoneController::GetPivotPosition(cardID) + RowAt(cards.IndexOf(cardID)).offset;
}

int GridZoneController::GetPivotDepth(int cardID) {
  const ZoneParameter& grid = CurrentParameters();
  const auto place = pivots.find(cardID);
  const int index = place == pivots.end() ? 0 : place->second.SiblingIndex();
  const bool lastOnTop = grid.direction == DepthDirection::LeftToRight;
  return DepthInRow(baseDepth, index / grid.rowElements, lastOnTop ? index : -index);
}

void TreskGridZoneController::Inject(Container& container) {
  container.Fill(generator_);
  maxCardsInHand = container.Resolve<rules::Game>()->GameState.GameMode.GetCards();
}

bool TreskGridZoneController::AddCard(int cardID) {
  if (!PooledZoneController::AddCard(cardID)) return false;
  const bool keepsPlaces = !Singleton<data::PlaySettings>().ReorderHand;
  const int wanted = keepsPlaces ? std::max(maxCardsInHand - cards.Count(), 0) : 0;
  while (ActiveExtraPivots().Count() > wanted) ActiveExtraPivots().First().SetActive(false);
  while (ActiveExtraPivots().Count() < wanted) AddExtraPivot().SetAsLastSibling();
  Arrange();
  return true;
}

bool TreskGridZoneController::RemoveCard(int cardID) {
  if (pivots.contains(cardID) && !Singleton<data::PlaySettings>().ReorderHand) {
    const Node standIn = AddExtraPivot();
    standIn.SetAsLastSibling();
    standIn.SetSiblingIndex(pivots[cardID].SiblingIndex());
  }
  return GridZoneController::RemoveCard(cardID);
}

float TreskGridZoneController::CellSize(int cells) {
  const float room = GetNode().Size().x - generator_->CardSize().x * GetPivotScale(0);
  return std::min(room / static_cast<float>(std::max(cells - 1, 1)),
                  CurrentParameters().maxCellSize);
}

List<Node> TreskGridZoneController::ActiveExtraPivots() const {
  return extraPivots_.Where(&Node::ActiveSelf);
}

Node TreskGridZoneController::AddExtraPivot() {
  Node extra = extraPivots_.FirstOrDefault([](const Node& spare) { return !spare.ActiveSelf(); });
  if (!extra) extraPivots_.Add(extra = GetNode().AddChild("Extra Pivot"));
  extra.SetActive(true);
  return extra;
}

}  // namespace tresk::match
