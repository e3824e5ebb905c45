#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::monetization {

/// Links into the game: campaign links and their panels, invitations between friends, and where
/// the player came from.
void InstallLinks(AppBuilder& app);

}  // namespace tresk::monetization
