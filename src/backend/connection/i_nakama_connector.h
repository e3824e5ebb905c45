#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::backend {

/// Marks a scene's object as the one that connects to the game server. It has no behaviour.
class INakamaConnector : public Component {};

}  // namespace tresk::backend
