#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::support {

/// Has the start-up ask for the terms and the consents before it connects, and tell the push
/// service of the player afterwards.
void AddStartupSteps(AppBuilder& app);

}  // namespace tresk::support
