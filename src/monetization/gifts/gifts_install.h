#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::monetization {

/// The gift shop: its controller, the received gifts of the inbox and their popups.
void InstallGifts(AppBuilder& app);

}  // namespace tresk::monetization
