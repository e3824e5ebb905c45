/*
 * Keeps a scene's panels in a map by id and passes each call on to the panel found there, throwing
 * for an unknown id. Panels come from the serialized list in Awake or later through AddPanel,
 * which also tells the navigator. A proxy component uses that second way for objects placed at run
 * time and takes its panels out again when destroyed.
 */
#include "navigation/panels/panel_dispatcher.h"

#include "navigation/navigator.h"
#include "platform/engine/canvas/canvas.h"

namespace tresk::navigation {
namespace {

PanelDescriptor Describe(const IPanel& panel, std::string scene) {
  return {panel.ID(), std::move(scene), panel.Stackability(), panel.ContextProvider()};
}

}  // namespace

Promise<> PanelDispatcher::Enter(std::string ID, Ref<IPanelContext> context, Handle<IPanel> owner,
                                 NavigationArgs args) {
  const auto panel = GetPanel(ID);
  // Must be set before the entrance, during which the panel links itself to its owner through
  // JoinOwner.
  panel->Owner = owner;
  // Undoes the hold that Exit put on the panel when it was last left.
  HoldTaps(*panel, false);
  EnableMainCanvas(true);
  co_await panel->Enter(context, args);
}

// False stands for being uncovered; the focus of an opening panel comes from its own Enter.
Promise<> PanelDispatcher::Focus(std::string ID) { co_await GetPanel(ID)->Focus(false); }

Promise<> PanelDispatcher::Unfocus(std::string ID) { co_await GetPanel(ID)->Unfocus(false); }

Promise<> PanelDispatcher::Exit(std::string ID, NavigationArgs args) {
  const auto panel = GetPanel(ID);
  // Held before the exit starts, so that no tap lands during the closing animation.
  HoldTaps(*panel, true);
  co_await panel->Exit(args);
}

void PanelDispatcher::UpdateContext(const std::string& ID, Ref<IPanelContext> context) {
  GetPanel(ID)->UpdateContext(std::move(context));
}

Handle<IPanel> PanelDispatcher::GetPanel(const std::string& ID) {
  if (const auto* panel = panelsDict_.Find(ID)) return *panel;
  throw InvalidOperationError("Unknown panelID: " + ID);
}

List<PanelDescriptor> PanelDispatcher::GetDescriptors() {
  const std::string scene = GetNode().GetScene()->Name();
  return panelsDict_.Values().Select([&](const auto& panel) { return Describe(*panel, scene); });
}

void PanelDispatcher::AddPanel(Ref<IPanel> panel) {
  // For an id already present the first panel stays and the navigator is not told again.
  if (!panelsDict_.TryAdd(panel->ID(), panel)) return;
  ServiceLocator::Navigator()->AddPanel(Describe(*panel, panel->Scene()));
}

void PanelDispatcher::RemovePanel(const std::string& panelID) {
  if (!panelsDict_.Remove(panelID)) return;
  if (const auto navigator = ServiceLocator::Navigator()) navigator->RemovePanel(panelID);
}

void PanelDispatcher::Awake() {
  for (const auto& panel : panels) panelsDict_.Set(panel->ID(), panel);
}

void PanelDispatcher::OnEnable() {
  if (const auto navigator = ServiceLocator::Navigator()) {
    transitions_ = navigator->OnEndTransition.Subscribe(this, &PanelDispatcher::OnEndTransition);
  }
}

void PanelDispatcher::OnDisable() { transitions_.Cancel(); }

void PanelDispatcher::OnEndTransition() {
  if (!disableMainCanvas) return;
  const auto navigator = ServiceLocator::Navigator();
  // Only the serialized `panels` count here; one added through AddPanel does not keep the canvas
  // on.
  EnableMainCanvas(panels.Any([&](const auto& panel) { return navigator->IsOpen(panel->ID()); }));
}

void PanelDispatcher::EnableMainCanvas(bool enabled) const {
  if (disableMainCanvas && mainCanvas) mainCanvas->SetEnabled(enabled);
}

void PanelDispatcherProxy::Start() {
  dispatcher_ = FindDispatcher(*GetNode().GetScene());
  for (const auto& panel : panels) Join(panel);
}

void PanelDispatcherProxy::OnDestroy() {
  if (!dispatcher_) return;
  for (const std::string& id : joined_) dispatcher_->RemovePanel(id);
}

void PanelDispatcherProxy::Join(const Ref<IPanel>& panel) {
  dispatcher_->AddPanel(panel);
  joined_.Add(panel->ID());
}

}  // namespace tresk::navigation
