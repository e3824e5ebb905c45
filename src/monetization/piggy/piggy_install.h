#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::monetization {

/// The piggy bank's services, popups and first-run action.
void InstallPiggy(AppBuilder& app);

}  // namespace tresk::monetization
