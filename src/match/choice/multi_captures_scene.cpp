/*
 * Builds the nodes of the capture choice and wires them to its controller. The panel is built
 * once, while `BuildRow` serves as the row template that `Fill` instantiates for each capture.
 */
#include "match/choice/multi_captures_controller.h"
#include "match/zones/fanned_zone.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/layout/grid_layout_group.h"
#include "ui/kit/kit.h"

namespace tresk::match {

namespace {

constexpr Vector2 kRowSize{330, 250};

void BuildRow(Node node) {
  auto& row = node.Add<MultiCaptureElement>();
  const auto tile = kit::Picture(node, "Tile", "ui/kit/paper").Fill();
  // The tile has to catch the tap for the whole row, as the fan above it lets taps through.
  tile->raycastTarget = true;
  kit::Tappable(node, {row, &MultiCaptureElement::Selected});
  row.animator = kit::ShowHide(tile.node);
  row.fan = tile.node.AddChild("Fan").Place(anchor::kCenter, {0, 8}, {}).Add<FannedZone>();
  row.fan->GetNode().Add<CanvasGroup>().blocksRaycasts = false;  // a card would take the tap itself
  row.fan->portrait = {.minArc = 7, .radius = 760, .rows = {{.maxArc = 12.5f, .scale = 0.76f}}};
}

}  // namespace

Handle<MultiCapturesController> BuildCaptureChoice(Node node) {
  auto& choice = node.Add<MultiCapturesController>();
  choice.rowPrefab = BuildRow;
  // The overlay cannot be closed, so the player leaves it by picking a capture. Two columns take 2
  // * 330 = 660 of its 800 width, before any spacing.
  const auto frame =
      kit::Overlay(node, {.closable = false, .width = 800, .sorting = ChoiceSorting()});
  choice.animator = frame.animator;
  frame.screen.Find("Card").SetAnchoredPosition({0, 30});
  kit::Title(frame, "Title", "Capture_Choose");
  // 2.4 * 250 gives a height of 600; further rows are reached by scrolling.
  const auto list = kit::ScrollList(frame, "Captures").Height(2.4f * kRowSize.y);
  choice.contentScroll = list;
  choice.portraitGridLayout =
      kit::Grid(list, "Grid", {.cell = kRowSize}).node.Get<GridLayoutGroup>();
  return choice;
}

}  // namespace tresk::match
