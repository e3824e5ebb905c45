#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::tombola {

/// The draw's controller, its status and chest, its screens and the recovery of failed redeems.
void InstallDraw(AppBuilder& app);
void InstallDrawScreens(AppBuilder& app);

}  // namespace tresk::tombola
