#pragma once

#include <string>

#include "navigation/panels/panel.h"
#include "platform/base/ordered_map.h"

namespace tresk {
class Canvas;
}

namespace tresk::navigation {

/// Holds the panels of one scene by id, and forwards the navigator's calls to them. It sits on a
/// root object; the scenes of registered panels get theirs by themselves.
class PanelDispatcher : public Component, public IPanelDispatcher {
 public:
  using IPanelDispatcher::RemovePanel;

  Promise<> Enter(std::string ID, Ref<IPanelContext> context, Handle<IPanel> owner,
                  NavigationArgs args) override;
  Promise<> Focus(std::string ID) override;
  Promise<> Unfocus(std::string ID) override;
  Promise<> Exit(std::string ID, NavigationArgs args) override;
  void UpdateContext(const std::string& ID, Ref<IPanelContext> context) override;
  Handle<IPanel> GetPanel(const std::string& ID) override;
  List<PanelDescriptor> GetDescriptors() override;
  void AddPanel(Ref<IPanel> panel) override;
  void RemovePanel(const std::string& panelID) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  List<Handle<AbstractPanel>> panels;
  Handle<Canvas> mainCanvas;
  /// Switches the canvas off while none of `panels` is visible.
  bool disableMainCanvas = false;

 protected:
  OrderedMap<std::string, Ref<IPanel>> panelsDict_;

 private:
  void OnEndTransition();
  void EnableMainCanvas(bool enabled) const;

  Subscription transitions_;
};

/// Has the panels of an object that is placed into a scene at run time join that scene's
/// dispatcher, and so the navigator, for as long as the object lives.
class PanelDispatcherProxy : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

  List<Handle<Panel>> panels;

 protected:
  void Join(const Ref<IPanel>& panel);

 private:
  Handle<IPanelDispatcher> dispatcher_;
  List<std::string> joined_;
};

}  // namespace tresk::navigation
