#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::ftue {

/// The hint balloons' manager and their catalogue.
void InstallHints(AppBuilder& app);

}  // namespace tresk::ftue
