/*
 * Declares the one call that adds the events to the app.
 */
#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::events {

void Install(AppBuilder& app);

}  // namespace tresk::events
