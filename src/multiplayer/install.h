/*
 * Declares the one call that adds multiplayer to an app.
 */
#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::multiplayer {

void Install(AppBuilder& app);

}  // namespace tresk::multiplayer
