#include "home/tables/table_unlocking_popup.h"
#include "platform/engine/canvas/canvas_group.h"
#include "ui/kit/kit.h"

namespace tresk::home {

TableUnlockingSmallPopup& BuildTableUnlockingSmallPopup(Node node) {
  auto& popup = node.Stretch().Add<TableUnlockingSmallPopup>();
  const auto card = kit::Card(node, "Card").Width(560).At(anchor::kBottom, {0, kit::kGap});
  popup.card = card.node;
  // Nothing on it is tapped: it slides in across the end screen's choices, and a tap meant for
  // one of them, as it passes, reaches that choice.
  card.node.GetOrAdd<CanvasGroup>().blocksRaycasts = false;
  const auto row = kit::Row(card, "Row");
  popup.element = kit::Picture(row, "Table", "match/tables/Table_0/view").Size(130, 90);

  const auto column = kit::Column(row, "Column", {.gap = kit::kTight}).Grow();
  popup.tableName = kit::Heading(column, "Name", {}, {.oneLine = true});
  const auto bar = kit::ProgressBar(column, "Progress", {.hue = kit::Hue::Gold}).Width(320);
  popup.unlockSlider = {bar.node, bar, bar.label};
  popup.completedSlider = kit::Tag(column, "Done", "UnlockTable_Done", kit::Hue::Green).node;

  Clip show = kit::EnterClip(kit::Entrance::FromBottom, card.node);
  show.Add(anim::Active(true).Of(card.node));
  const Clip shake{anim::Active(true).Of(card.node),
                   anim::Rotate(0).To(3, 0.07f).To(-3, 0.12f).To(0, 0.1f).Of(card.node)};
  Clip hide = kit::LeaveClip(kit::Entrance::FromBottom, card.node);
  hide.Add(anim::Active(true).Set(false, hide.Length()).Of(card.node));
  card.Hidden();
  // clang-format off
  popup.animator = node.Add<Animator>(AnimatorController()
      .State("Away")
      .State("Show", show).On("Show")
      .State("Shake", shake).On("Shake")
      .State("Hide", hide).On("Hide"));
  // clang-format on
  return popup;
}

}  // namespace tresk::home
