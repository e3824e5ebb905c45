/*
 * Declares the one call that registers the cloud services with an AppBuilder.
 */
#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::cloud {

void Install(AppBuilder& app);

}  // namespace tresk::cloud
