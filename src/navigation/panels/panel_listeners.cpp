/*
 * Compares the visible panel groups before and after a change and raises the listed actions for
 * the difference. Groups present on both sides stay silent.
 */
#include "navigation/panels/panel_listeners.h"

#include "foundation/logging/simple_logger.h"
#include "navigation/navigator.h"

namespace tresk::navigation {
namespace {

std::string Print(const PanelGroupSet& groups) {
  std::string text = "[";
  for (const std::string& group : groups) text += group + ",";
  return text + "]";
}

}  // namespace

void PanelGroupChangedListener::OnEnable() {
  changes_ = ServiceLocator::Navigator()->OnPanelGroupsChanged.Subscribe(
      this, &PanelGroupChangedListener::OnPanelGroupsChanged);
}

void PanelGroupChangedListener::OnPanelGroupsChanged(const PanelGroupSet& before,
                                                     const PanelGroupSet& after) {
  ILogger& log = *ServiceLocator::Log();
  log.Debug("Panel groups changed: from {0} to {1}", Print(before), Print(after));
  // Exits are raised before entries: going from {a, b} to {b, c} tells the exit of a, then the
  // entry of c.
  for (const PanelGroupEvent& left : EntriesOnlyIn(before, after)) {
    log.Verbose("Panel group exit: {0}", left.panelGroup);
    left.onGroupExit.InvokeIfSet();
    onAnyGroupExit.Raise(left.panelGroup);
  }
  for (const PanelGroupEvent& entered : EntriesOnlyIn(after, before)) {
    log.Verbose("Panel group enter: {0}", entered.panelGroup);
    entered.onGroupEnter.InvokeIfSet();
    onAnyGroupEnter.Raise(entered.panelGroup);
  }
}

// A group without an entry yields nothing, so even the "any group" events skip it, while two
// entries for one group both fire. The result is a separate list, complete before the first
// callback runs.
List<PanelGroupChangedListener::PanelGroupEvent> PanelGroupChangedListener::EntriesOnlyIn(
    const PanelGroupSet& groups, const PanelGroupSet& others) const {
  List<PanelGroupEvent> entries;
  for (const std::string& group : groups) {
    if (others.Contains(group)) continue;
    entries.AddRange(
        panelGroups.Where([&](const auto& entry) { return entry.panelGroup == group; }));
  }
  return entries;
}

}  // namespace tresk::navigation
