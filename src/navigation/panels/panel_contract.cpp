#include "navigation/panels/panel_contract.h"

#include "navigation/legacy/legacy_panel_bridge.h"
#include "navigation/panels/panel_proxy.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {
namespace {

/// Whether the panel on its object holds its taps.
struct TapHold : Component {
  bool held = false;
};

}  // namespace

Node ObjectOf(const IPanel& panel) {
  if (const auto* proxy = dynamic_cast<const PanelProxy*>(&panel)) {
    const Handle<IPanel> made = proxy->GetPanel();
    return made ? ObjectOf(*made) : Node();
  }
  if (const auto* wrapper = dynamic_cast<const LegacyPanelWrapper*>(&panel)) {
    const Handle<NavPanel>& older = wrapper->Wrapped();
    return older ? older->GetNode() : Node();
  }
  const auto* component = dynamic_cast<const Component*>(&panel);
  return component ? component->GetNode() : Node();
}

List<Node> RootObjects(const Scene& scene) {
  return List<Node>{scene.Root()}.Concat(scene.Root().Children());
}

Handle<IPanelDispatcher> FindDispatcher(const Scene& scene) {
  for (const Node& object : RootObjects(scene)) {
    if (auto dispatcher = object.Get<IPanelDispatcher>()) return dispatcher;
  }
  return nullptr;
}

// Through a group on the panel's object; one that its panel has locked itself is left as it was.
void HoldTaps(const IPanel& panel, bool held) {
  const Node node = ObjectOf(panel);
  if (!node) return;
  auto& hold = node.GetOrAdd<TapHold>();
  if (hold.held == held) return;
  auto& group = node.GetOrAdd<CanvasGroup>();
  if (held && !group.interactable) return;
  hold.held = held;
  group.interactable = !held;
}

}  // namespace tresk::navigation
