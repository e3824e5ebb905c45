#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::store {

/// The store's own prize kinds and tiles, and "ChestRedeemPanel".
void InstallPrizes(AppBuilder& app);

}  // namespace tresk::store
