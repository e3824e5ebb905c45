#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::monetization {

/// Invitations between friends: the invite button of the profile, the link that a new player
/// opens, and the rewards of both sides in the inbox.
void InstallReferrals(AppBuilder& app);

}  // namespace tresk::monetization
