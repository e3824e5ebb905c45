#pragma once

#include <string>

#include "navigation/legacy/page.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

/// The plainest older page: it shows and hides its first child, and reports each visit.
class BasePanel : public Component, public legacy::IPanel {
 public:
  std::string ID() const override { return GetNode() ? GetNode().Name() : std::string(); }
  void SetID(std::string id) override;
  bool HidePrevious() const override { return !isPopup; }
  Promise<> OnEnter() override;
  Promise<> OnExit() override;

  /// For a subclass to hear a `NavigationManager`'s events.
  virtual void StartTransition(const TransitionEventArgs&) {}
  virtual void MiddleTransition(const TransitionEventArgs&) {}
  virtual void EndTransition(const TransitionEventArgs&) {}

  void NavigateTo(const legacy::IPanel& panel, Ref<INavigationParameters> parameters = {});
  void NavigateHere();
  void NavigateBack();

  bool isPopup = false;
};

}  // namespace tresk::navigation
