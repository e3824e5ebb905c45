#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::social {

/// Moderation: what the server has placed on the player, and its notices.
void Install(AppBuilder& app);

}  // namespace tresk::social
