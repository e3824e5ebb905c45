/*
 * Adapts older screens to `IPanel`, so that a dispatcher can hold them beside newer ones. The
 * wrapper keeps no state but its handle: ID, scene and flags are read from the screen on each
 * call, so the screen has to outlive its use.
 */
#pragma once

#include <string>

#include "navigation/legacy/nav_panel.h"
#include "navigation/panels/panel_dispatcher.h"

namespace tresk::navigation {

/// Lets the navigator drive a `NavPanel` like any other panel.
class LegacyPanelWrapper : public RefCounted, public IPanel {
 public:
  explicit LegacyPanelWrapper(Handle<NavPanel> wrapped) : wrapped_(std::move(wrapped)) {}

  const Handle<NavPanel>& Wrapped() const { return wrapped_; }

  std::string ID() const override { return wrapped_->ID(); }
  std::string Scene() const override { return wrapped_->GetNode().GetScene()->Name(); }
  bool CacheContext() const override { return wrapped_->cacheContext; }
  navigation::Stackability Stackability() const override;
  // With no provider, a screen gets its data only from the context passed to `Enter`.
  Handle<IPanelContextProvider> ContextProvider() const override { return nullptr; }
  // Popups stay out of the history.
  bool TrackHistory() const override { return !wrapped_->isPopup; }
  PanelGroupSet PanelGroups() const override;

  Promise<> Enter(Ref<IPanelContext> context, NavigationArgs args) override;
  Promise<> Focus(bool) override { return Promise<>::Fulfilled(); }
  Promise<> Unfocus(bool) override { return Promise<>::Fulfilled(); }
  Promise<> Exit(NavigationArgs args) override;
  // A context announced later is ignored.
  void UpdateContext(Ref<IPanelContext>) override {}

 private:
  Handle<NavPanel> wrapped_;
};

/// A dispatcher that holds older screens too.
class LegacyPanelDispatcher : public PanelDispatcher {
 public:
  using PanelDispatcher::AddPanel;
  using PanelDispatcher::RemovePanel;

  void AddPanel(NavPanel& panel) { AddPanel(MakeRef<LegacyPanelWrapper>(panel)); }
  // Goes by ID, as `AddPanel` made a wrapper that the caller does not hold.
  void RemovePanel(const NavPanel& panel) { RemovePanel(panel.ID()); }

  void Awake() override;

  // Read once, in `Awake`; later screens need `AddPanel`.
  List<Handle<NavPanel>> navPanels;
};

class LegacyPanelDispatcherProxy : public PanelDispatcherProxy {
 public:
  void Start() override;

  // Read once, in `Start`.
  List<Handle<NavPanel>> navPanels;
};

}  // namespace tresk::navigation
