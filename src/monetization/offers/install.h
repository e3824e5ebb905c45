#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::monetization {

/// The special offers: their popups, the home's buttons and the authorities that open them.
void InstallOffers(AppBuilder& app);

}  // namespace tresk::monetization
