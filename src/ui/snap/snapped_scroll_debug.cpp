/*
 * Writes a pager's state to its debug panel on every update, reading private fields as a friend,
 * and passes the panel's lock and snap controls back to the pager; a small example component adds
 * test pages.
 */
#include "ui/snap/snapped_scroll_debug.h"

#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {

void SnappedScrollDebug::ToggleLock() {
  // The pager stands as owner of its own lock here, because a lock opens for the owner that took
  // it.
  scroll->Locked() ? scroll->Unlock(scroll) : scroll->Lock(scroll);
}

void SnappedScrollDebug::SnapToTypedPage(bool instant) {
  // Text that does not parse as a number asks for page 0.
  scroll->Snap(TryParseInt(testSnap->GetText()).ValueOr(0), instant);
}

void SnappedScrollDebug::Update() {
  if (!scroll) return;
  const int axis = scroll->Axis();
  const List<Vector2>& rests = scroll->pageAnchorPositions_;
  List<std::string> lines;
  if (scroll->autoLayoutItems) {
    lines.Add(Format("Visible Items: {0}/{1}", scroll->itemsVisibleAtOnce, rests.Count()));
  }
  // Pages count from 0, so the last of five reads 4/4.
  lines.Add(Format("Current Page: {0}/{1}", scroll->CurrentPage(), rests.Count() - 1));
  lines.Add(
      Format("[{0}]", Join(",", rests.Select([&](Vector2 at) { return RoundToInt(at[axis]); }))));
  lines.Add(Format("Current Position: {0}", scroll->ListContainer().AnchoredPosition()[axis]));
  report->SetText(Join("\n", lines));
  lockLabel->SetText(Format("Lock {0}", scroll->Locked() ? "ON" : "OFF"));
}

void SnappedScrollExample::AddItem() {
  const Node page = Instantiate(item, Scenes::FindComponent<ScrollRect>()->content);
  page.Child(0).Get<Text>()->SetText(ToText(Random::Shared().Next(100)));
}

}  // namespace tresk::ui
