/*
 * Finds the session provider through the container that serves a given node.
 */
#include "match/join/game_session_provider.h"

#include "platform/engine/scene/container.h"

namespace tresk::match {

Handle<GameSessionProvider> SessionsOf(const Node& node) {
  return ContainerOf(node).TryResolve<GameSessionProvider>();
}

}  // namespace tresk::match
