/*
 * Builds the node trees of the trophy views and hands each component the handles that its `Fill`
 * writes to later. A tap on a trophy or cup tile goes to that element's `OpenBalloon`, which opens
 * the panel built by `BuildTrophyBalloonPanel`.
 */
#include "navigation/balloons/balloon_panel.h"
#include "navigation/screens.h"
#include "platform/engine/controls/button.h"
#include "social/trophies/trophy_views.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::social {

void BuildTrophyScrollElement(Node node) {
  auto& element = node.Add<TrophyScrollElement>();
  kit::AsColumn(node, {.gap = 0});
  element.icon = kit::Icon(node, "Icon", {.sprite = "trophy", .size = 110});
  kit::Tappable(node, {element, &TrophyScrollElement::OpenBalloon});
}

void BuildCupScrollElement(Node node) {
  auto& element = node.Add<CupScrollElement>();
  kit::AsColumn(node, {.gap = 0});
  element.cupIcon = kit::Icon(node, "Icon", {.sprite = "trophy", .size = 110});
  element.quantityLabel = kit::Caption(node, "Quantity");
  kit::Tappable(node, {element, &CupScrollElement::OpenBalloon});
}

void BuildTrophyBalloonPanel(Node panel) {
  const Node paper = ui::BalloonFrame(panel, 380);
  auto& filler = navigation::AddFiller<TrophyBalloonFiller>(panel);
  filler.description = kit::Body(paper, "Description");
}

void BuildTrophyPrizeTile(Node node) {
  const auto [element, tile] = store::AddPrizeTile<TrophyPrizeElement>(node, "trophy");
  element.icon = tile.icon;
  // `TrophyPrizeElement::Fill` puts a localized caption in the value text, not a count, so the
  // text is wanted for a single trophy too.
  element.hideTextIfOne = false;
}

}  // namespace tresk::social
