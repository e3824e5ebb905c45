#pragma once

#include <string>

#include "navigation/panels/panel.h"

namespace tresk::navigation {

/// Stands for a panel that is created when it is first entered, as from downloaded art.
class PanelProxy : public AbstractPanel {
 public:
  class IPanelCreator {
   public:
    virtual ~IPanelCreator() = default;

    virtual Promise<Ref<IPanel>> CreatePanel(std::string proxyPanelID) = 0;
  };

  std::string ID() const override { return proxyPanelID; }
  bool CacheContext() const override { return panel_ && panel_->CacheContext(); }
  PanelGroupSet PanelGroups() const override {
    return panel_ ? panel_->PanelGroups() : PanelGroupSet();
  }

  Promise<> Enter(Ref<IPanelContext> context, NavigationArgs args) override;
  Promise<> Focus(bool isEntering) override { return panel_->Focus(isEntering); }
  Promise<> Unfocus(bool isExiting) override { return panel_->Unfocus(isExiting); }
  Promise<> Exit(NavigationArgs args) override { return panel_->Exit(std::move(args)); }
  void UpdateContext(Ref<IPanelContext> context) override { panel_->UpdateContext(context); }

  Handle<IPanel> GetPanel() const { return panel_; }
  /// The next `Enter` creates it again.
  void DestroyPanel();

  std::string proxyPanelID;
  Handle<IPanelCreator> panelCreator;

 private:
  Ref<IPanel> panel_;
};

}  // namespace tresk::navigation
