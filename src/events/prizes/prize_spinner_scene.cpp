/*
 * Builds the prize reel's nodes and gives PrizeSpinner the templates from which it makes slots,
 * lines and cells at each Play. The window stacks three containers, back slots, lines and front
 * slots, which Play empties and fills again.
 */
#include "events/prizes/prize_spinner.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"

namespace tresk::events {
namespace {

// BuildLine finds these children by name, "0" to "2" and "Star", so the names must stay. Three
// digits are enough, as no group is longer.
void BuildCell(Node cell) {
  const auto row = kit::AsRow(cell, {.gap = 0});
  for (const char* digit : {"0", "1", "2"}) kit::Number(row, digit);
  kit::Icon(row, "Star", {.sprite = "star", .size = 36});
}

}  // namespace

void BuildPrizeSpinner(Node node) {
  auto& spinner = node.Add<PrizeSpinner>();
  spinner.animator = node.Add<Animator>();
  // Off until Spin enables it, so nothing plays before the first Play.
  spinner.animator->SetEnabled(false);
  const auto body = kit::Card(node, "Body", {.gap = kit::kTight});
  spinner.fullBody = body.node;
  spinner.betAmountObject = kit::Row(body, "Bet", {.gap = kit::kTight}).node;
  kit::Caption(spinner.betAmountObject, "Label", "PrizeSpinner_Bet");
  spinner.betAmount = kit::Number(spinner.betAmountObject, "Amount");
  // The height sets the lines' height too: BuildLine takes half of it, 80.
  const auto window = kit::Area(body, "Window", {320, 160});
  spinner.mainContainer = window.node;
  // The gap of 5 here and in the front row is what SlotsWidth adds for each slot, so change them
  // together.
  spinner.slotsBGContainer = kit::Row(window, "Back", {.gap = 5}).node;
  spinner.linesContainer = kit::Column(window, "Lines", {.gap = 0}).node;
  spinner.slotsFGContainer = kit::Row(window, "Front", {.gap = 5}).node;
  spinner.slotBGPrefab = [](Node slot) { kit::Well(slot, "Frame"); };
  spinner.slotFGPrefab = [](Node slot) { kit::Layer(slot, "Glass"); };
  spinner.linePrefab = [](Node line) { kit::AsRow(line, {.gap = 0}); };
  spinner.textPrefab = BuildCell;
  spinner.prizeText = kit::Display(body, "Prize");
  spinner.normalColor = Color::White();
  spinner.maxColor = kit::ColorOf(kit::Tone::Gold, kit::Surface::Dark);
}

}  // namespace tresk::events
