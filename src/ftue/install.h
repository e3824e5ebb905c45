/*
 * Declares the single call that registers the first run's flow, screens, tutorials and hints.
 */
#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::ftue {

void Install(AppBuilder& app);

}  // namespace tresk::ftue
