/*
 * Declares the one call that registers the monetization features with the app.
 */
#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::monetization {

void Install(AppBuilder& app);

}  // namespace tresk::monetization
