/*
 * Assembles the end screen's division points row from kit parts and wires each part into the
 * DivisionEndMatchAnimator that it returns.
 */
#include "competitions/divisions/division_end_match.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"
#include "ui/counters/counter_animator.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {

DivisionEndMatchAnimator& BuildDivisionEndMatchRow(Node place) {
  const auto row = kit::Row(place, "DivisionPoints", {.gap = kit::kTight});
  auto& view = row.node.Add<DivisionEndMatchAnimator>();
  // No room on the sheet until there are points to show.
  row.node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  // The animator shows and hides this inner row while the view sits on the outer one, so hiding
  // the content leaves the view's own node alone.
  const auto content = kit::Row(row, "Content", {.gap = kit::kTight});
  view.animator = kit::ShowHide(content.node);
  kit::Icon(content, "Icon", {.sprite = "ui/things/trophy", .size = 52});
  auto& counter = content.node.Add<ui::CounterAnimator>();
  counter.value = kit::Number(content, "Points");
  // A count of 30 reads "+30".
  counter.valueFormat = "+{0}";
  view.pointCounter = counter;
  view.booster = kit::Icon(content, "Booster", {"competitions/booster_x2", 48}).node;
  view.boosterX3 = kit::Icon(content, "BoosterX3", {"competitions/booster_x3", 48}).node;
  view.boosterMultiplier = kit::Caption(content, "Multiplier");
  // Both booster icons start hidden, so neither shows until other code turns it on.
  view.booster.SetActive(false);
  view.boosterX3.SetActive(false);
  return view;
}

}  // namespace tresk::competitions
