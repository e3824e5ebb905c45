#pragma once

#include <string>

#include "navigation/panels/panel.h"

namespace tresk::navigation {

struct MultiPanelContext : RefCounted, IPanelContext {
  explicit MultiPanelContext(std::string selectedPanel, Ref<IPanelContext> context = {})
      : SelectedPanel(std::move(selectedPanel)), Context(std::move(context)) {}

  std::string SelectedPanel;
  Ref<IPanelContext> Context;
};

/// One panel to the navigator, which shows whichever of its inner panels its `MultiPanelContext`
/// names. To show another, it must exit and enter again.
class MultiPanel : public HookedPanel {
 public:
  bool CacheContext() const override { return false; }
  PanelGroupSet PanelGroups() const override;

  Promise<> Enter(Ref<IPanelContext> context, NavigationArgs args) override;
  Promise<> Focus(bool isEntering) override;
  Promise<> Unfocus(bool isExiting) override;
  Promise<> Exit(NavigationArgs args) override;
  void UpdateContext(Ref<IPanelContext> context) override;

  List<Handle<Panel>> managedPanels;

 private:
  Handle<Panel> Select(const Ref<IPanelContext>& context) const;
  void RequireCurrentPanel(std::string_view complaint) const;

  Handle<Panel> currentPanel_;
};

}  // namespace tresk::navigation
