/*
 * Looks for the multiplayer service in the container first, so a binding there wins over the
 * registered one.
 */
#include "match/session/i_multiplayer.h"

#include "foundation/services/services.h"
#include "platform/engine/scene/container.h"

namespace tresk::match {

Handle<IMultiplayer> FindMultiplayer(Container& container) {
  if (const auto bound = container.TryResolve<IMultiplayer>()) return bound;
  return Services::GetIfRegistered<IMultiplayer>();
}

}  // namespace tresk::match
