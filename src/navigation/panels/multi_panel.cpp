/*
 * Presents several inner panels as one: an entrance picks an inner panel by the id in the context,
 * and later calls go on to it until the exit forgets it. The wrapper's own hooks enclose the inner
 * calls, with OnEnter raised before the inner entrance and OnExit after the inner exit. Focus,
 * unfocus and exit throw while no inner panel is chosen, whereas a context update is then only
 * logged.
 */
#include "navigation/panels/multi_panel.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority_runner.h"
#include "platform/base/scope_guard.h"

namespace tresk::navigation {
namespace {

ILogger& Log() { return *ServiceLocator::Log(); }

}  // namespace

PanelGroupSet MultiPanel::PanelGroups() const {
  return currentPanel_ ? currentPanel_->PanelGroups() : PanelGroupSet();
}

Promise<> MultiPanel::Enter(Ref<IPanelContext> context, NavigationArgs args) {
  // Select throws before the assignment and before the guard exists, so an entrance refused
  // because a panel is already open leaves that panel current.
  currentPanel_ = Select(context);
  // If the inner entrance throws, the choice is dropped again; otherwise Select would refuse the
  // next Enter as already managing a panel.
  ScopeGuard backToIdle([this] { currentPanel_ = nullptr; });
  Log().Debug("Enter {0}", ID());
  JoinOwner();
  GetNode().SetActive(true);
  OnEnter.RaiseGuarded(context);
  Log().Debug("MultiPanel enter {0}", currentPanel_->ID());
  // The cast holds because Select has already checked it.
  co_await currentPanel_->Enter(context.As<MultiPanelContext>()->Context, args);
  backToIdle.Dismiss();
  Log().Debug("MultiPanel invoke focus after managed panel enter");
  // Raises only the hook, since Panel::Enter ends with its own Focus(true) and calling Focus here
  // would focus such an inner panel twice.
  OnFocus.RaiseGuarded(true);
}

Promise<> MultiPanel::Focus(bool isEntering) {
  RequireCurrentPanel("Focusing MultiPanel which is not managing any open panel");
  Log().Debug("Focus {0}, entering: {1}", ID(), isEntering);
  OnFocus.RaiseGuarded(isEntering);
  Log().Debug("MultiPanel focus {0}", currentPanel_->ID());
  co_await currentPanel_->Focus(isEntering);
}

Promise<> MultiPanel::Unfocus(bool isExiting) {
  RequireCurrentPanel("Unfocusing MultiPanel which is not managing any open panel");
  Log().Debug("Multipanel unfocus {0}", currentPanel_->ID());
  // The inner panel loses the focus before the wrapper's listeners hear of it, the reverse of the
  // order in Focus.
  co_await currentPanel_->Unfocus(isExiting);
  Log().Debug("Unfocus {0}, exiting: {1}", ID(), isExiting);
  OnUnfocus.RaiseGuarded(isExiting);
}

Promise<> MultiPanel::Exit(NavigationArgs args) {
  RequireCurrentPanel("Exiting MultiPanel which is not managing any open panel");
  Log().Debug("MultiPanel invoke unfocus before managed panel exit");
  // Only the hook again, because Panel::Exit begins with its own Unfocus(true).
  OnUnfocus.RaiseGuarded(true);
  Log().Debug("MultiPanel exit {0}", currentPanel_->ID());
  co_await currentPanel_->Exit(args);
  Log().Debug("Exit {0}", ID());
  OnExit.RaiseGuarded();
  LeaveOwner();
  currentPanel_ = nullptr;
  // Switched off until it enters again, unless it hosts a runner of authorities, as a Panel.
  if (!GetNode().Get<AuthorityRunner>()) GetNode().SetActive(false);
}

void MultiPanel::UpdateContext(Ref<IPanelContext> context) {
  if (!currentPanel_) {
    return Log().Error("Updating context of MultiPanel which is not managing any open panel");
  }
  const auto multi = context.As<MultiPanelContext>();
  if (!multi) return Log().Error("Panel context is not MultiPanelContext");
  // An update cannot switch panels: while "a" is managed, a context that selects "b" is logged and
  // dropped before any listener hears it.
  if (multi->SelectedPanel != currentPanel_->ID()) {
    return Log().Error(
        "MultiPanel attempting to update context of a different panel than the one currently "
        "managing (selected: {0}, managed: {1})",
        multi->SelectedPanel, currentPanel_->ID());
  }
  Log().Debug("UpdateContext {0}", ID());
  OnContextUpdated.RaiseGuarded(context);
  Log().Debug("MultiPanel update context {0}", multi->SelectedPanel);
  currentPanel_->UpdateContext(multi->Context);
}

Handle<Panel> MultiPanel::Select(const Ref<IPanelContext>& context) const {
  const auto multi = context.As<MultiPanelContext>();
  if (!multi) {
    Log().Error("Panel context is not MultiPanelContext: {0}", TypeNameOf(context));
    throw ArgumentError("Panel context is not MultiPanelContext");
  }
  if (currentPanel_) {
    Log().Error("Entering MultiPanel which is already managing an open panel ({0})",
                currentPanel_->ID());
    throw InvalidOperationError("MultiPanel is already managing an open panel");
  }
  // If two managed panels share an id, the first in the list is taken.
  const auto selected = managedPanels.FirstOrDefault(
      [&](const Handle<Panel>& panel) { return panel->ID() == multi->SelectedPanel; });
  if (!selected) {
    Log().Error("Unknown panel: {0}", multi->SelectedPanel);
    throw InvalidOperationError("MultiPanel attempting to enter an unknown panel");
  }
  return selected;
}

void MultiPanel::RequireCurrentPanel(std::string_view complaint) const {
  if (currentPanel_) return;
  Log().Error(complaint);
  throw InvalidOperationError("MultiPanel is not managing any open panel");
}

}  // namespace tresk::navigation
