#pragma once

#include "foundation/services/service_locator.h"
#include "platform/engine/scene/node.h"

namespace tresk::navigation {

/// An inactive cover that, once activated, takes every touch and the back key.
void BuildLoadingScreen(Node cover, LoadingScreenKind kind);

}  // namespace tresk::navigation
