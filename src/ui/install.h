/*
 * Registers the interface's screens, popup and services with the application being built.
 */
#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::ui {

void Install(AppBuilder& app);

}  // namespace tresk::ui
