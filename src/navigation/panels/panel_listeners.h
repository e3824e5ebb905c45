#pragma once

#include <string>

#include "navigation/event_types.h"
#include "platform/engine/scene/component.h"

// Components that turn one event with arguments into several plain ones, for scenes to wire.
namespace tresk::navigation {

/// Tells opening from being uncovered, and closing from being covered. Subscribe its two methods
/// to the panel's hooks.
class PanelFocusEventsDispatcher : public Component {
 public:
  void OnFocus(bool entering) const { (entering ? OnFocusEntering : OnFocusNotEntering).Raise(); }
  void OnUnfocus(bool exiting) const { (exiting ? OnUnfocusExiting : OnUnfocusNotExiting).Raise(); }

  Event<> OnFocusEntering;
  Event<> OnFocusNotEntering;
  Event<> OnUnfocusExiting;
  Event<> OnUnfocusNotExiting;
};

/// While enabled, tells when the groups that it lists stop or start being visible.
class PanelGroupChangedListener : public Component {
 public:
  struct PanelGroupEvent {
    std::string panelGroup;
    Action<> onGroupEnter;
    Action<> onGroupExit;
  };

  void OnEnable() override;
  void OnDisable() override { changes_.Cancel(); }

  List<PanelGroupEvent> panelGroups;
  MotraEventString onAnyGroupEnter;
  MotraEventString onAnyGroupExit;

 private:
  void OnPanelGroupsChanged(const PanelGroupSet& before, const PanelGroupSet& after);
  List<PanelGroupEvent> EntriesOnlyIn(const PanelGroupSet& groups,
                                      const PanelGroupSet& others) const;

  Subscription changes_;
};

}  // namespace tresk::navigation
