#include "navigation/panels/panel_contract.h"

#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {
namespace {

/// Whether the panel on its object holds its taps.
struct TapHold : Component {
  bool held = false;
};

}  // namespace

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
  const auto* component = dynamic_cast<const Component*>(&panel);
  if (!component || !component->GetNode()) return;
  const Node node = component->GetNode();
  auto& hold = node.GetOrAdd<TapHold>();
  if (hold.held == held) return;
  auto& group = node.GetOrAdd<CanvasGroup>();
  if (held && !group.interactable) return;
  hold.held = held;
  group.interactable = !held;
}

}  // namespace tresk::navigation
