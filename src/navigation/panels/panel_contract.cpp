#include "navigation/panels/panel_contract.h"

namespace tresk::navigation {

List<Node> RootObjects(const Scene& scene) {
  return List<Node>{scene.Root()}.Concat(scene.Root().Children());
}

Handle<IPanelDispatcher> FindDispatcher(const Scene& scene) {
  for (const Node& object : RootObjects(scene)) {
    if (auto dispatcher = object.Get<IPanelDispatcher>()) return dispatcher;
  }
  return nullptr;
}

}  // namespace tresk::navigation
