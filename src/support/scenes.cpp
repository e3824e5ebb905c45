/*
 * Unloads the scene by the name of the component's node, so the two names must match.
 */
#include "support/scenes.h"

#include "platform/engine/scene/scenes.h"

namespace tresk::support {

void ReplaceScene(const Component& onRoot, std::string nextScene) {
  Scenes::Unload(onRoot.GetNode().Name());
  Scenes::Load(std::move(nextScene));
}

}  // namespace tresk::support
