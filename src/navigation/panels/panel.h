#pragma once

#include <string>

#include "navigation/panels/panel_contract.h"
#include "navigation/transitions/transition_providers.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

/// A panel that is a component. Its id is the name of its object.
class AbstractPanel : public Component, public IPanel {
 public:
  std::string ID() const override { return GetNode().Name(); }
  std::string Scene() const override { return GetNode().GetScene()->Name(); }
  navigation::Stackability Stackability() const override { return stackability; }
  Handle<IPanelContextProvider> ContextProvider() const override { return contextProvider; }
  bool TrackHistory() const override {
    return stackability == navigation::Stackability::NONE || trackHistory;
  }

  navigation::Stackability stackability = navigation::Stackability::NONE;
  Handle<IPanelContextProvider> contextProvider;
  bool trackHistory = false;
};

/// A panel that tells its fillers what happens to it. Opening raises `OnEnter`, and after the
/// animation `OnFocus(true)`; closing `OnUnfocus(true)`, and after the animation `OnExit`. Being
/// covered and uncovered passes false. An error in a listener is only logged.
class HookedPanel : public AbstractPanel {
 public:
  MotraEventPanelContext OnEnter;
  Event<> OnExit;
  MotraEventBool OnFocus;
  MotraEventBool OnUnfocus;
  MotraEventPanelContext OnContextUpdated;
};

/// The usual screen or popup.
class Panel : public HookedPanel {
 public:
  bool CacheContext() const override { return cacheContext; }
  PanelGroupSet PanelGroups() const override { return PanelGroupSet(panelGroups); }

  Promise<> Enter(Ref<IPanelContext> context, NavigationArgs args) override;
  Promise<> Focus(bool isEntering) override;
  Promise<> Unfocus(bool isExiting) override;
  Promise<> Exit(NavigationArgs args) override;
  void UpdateContext(Ref<IPanelContext> context) override;

  bool cacheContext = false;
  Handle<AbstractTransitionProvider> transitionAnimator;
  List<std::string> panelGroups;

 protected:
  virtual void InvokeOnEnter(const Ref<IPanelContext>& context) { OnEnter.RaiseGuarded(context); }
  virtual void InvokeOnExit() { OnExit.RaiseGuarded(); }
  virtual void InvokeOnFocus(bool isEntering) { OnFocus.RaiseGuarded(isEntering); }
  virtual void InvokeOnUnfocus(bool isExiting) { OnUnfocus.RaiseGuarded(isExiting); }
};

/// The name of a context's class, for logs; empty for none.
std::string TypeNameOf(const Ref<IPanelContext>& context);

}  // namespace tresk::navigation
