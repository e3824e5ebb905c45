#pragma once

#include <string>

#include "navigation/legacy/page.h"
#include "platform/base/event.h"
#include "platform/base/static.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

class Navigator;

/// An older screen: one component that is both the panel and its filler. Put it on the object of a
/// registered panel, and the navigator drives it in place of a `Panel`.
class NavPanel : public Component, public legacy::IPanel {
 public:
  /// While it is set, no `NavPanel` navigates.
  static const Static<bool> blockNavigation;

  std::string ID() const override { return GetNode() ? GetNode().Name() : "-"; }
  void SetID(std::string) override {}
  bool HidePrevious() const override { return !isPopup; }
  Promise<> OnEnter() override;
  Promise<> OnExit() override;
  /// For subclasses that draw themselves from `navigationParameters`.
  virtual void FillUI() {}

  static Handle<navigation::Navigator> Navigator();
  /// Does nothing while the panel's object is inactive.
  void NavigateHere();
  void NavigateHere(Ref<INavigationParameters> parameters);
  void BackFromHere();
  void ToggleNavigation();

  bool visible = false;
  bool cacheContext = false;
  bool isPopup = false;
  Event<> OnEnterPanel;
  Event<> OnExitPanel;
  /// Raised after `OnEnterPanel`.
  Event<> onEnterEvent;
};

}  // namespace tresk::navigation
