/*
 * Builds the debug overlay for one pager and wires its buttons, some to the debug component and
 * some straight to the pager.
 */
#include "platform/engine/canvas/canvas.h"
#include "ui/kit/kit.h"
#include "ui/snap/snapped_scroll_debug.h"

namespace tresk::ui {

void BuildSnappedScrollDebug(Node overlay, Handle<SnappedScroll> scroll) {
  overlay.Add<Canvas>(Sorting{"Overlay"});
  auto& debug = overlay.Add<SnappedScrollDebug>();
  debug.scroll = scroll;
  const auto panel = kit::Card(kit::AsColumn(overlay, {.align = anchor::kTop}), "Panel");
  const auto button = [](Node parent, const char* words, Action<> onClick) {
    return kit::Button(parent, words,
                       {.label = kit::Literal(words), .small = true, .onClick = onClick});
  };

  debug.report = kit::Caption(panel, "Report");
  // The label is kept because `Update` rewrites it to show whether the lock is on.
  debug.lockLabel = button(panel, "Lock", {debug, &SnappedScrollDebug::ToggleLock}).label;
  const auto snap = kit::Row(panel, "TestSnap");
  debug.testSnap = kit::TextField(snap, "Page", {.limit = 3}).Width(120);
  // `debug` refers to the component itself and not to a local copy, so the capture stays valid
  // after this function returns, for as long as the component lives.
  button(snap, "Snap", {debug, [&debug] { debug.SnapToTypedPage(false); }});
  button(snap, "Snap Instant", {debug, [&debug] { debug.SnapToTypedPage(true); }});
  const auto paging = kit::Row(panel, "Paging", {.even = true});
  button(paging, "<<", {scroll, [scroll] { scroll->PreviousScreen(true); }});
  button(paging, ">>", {scroll, [scroll] { scroll->NextScreen(true); }});
}

}  // namespace tresk::ui
