#pragma once

namespace tresk {
class AppBuilder;
class Driver;
}  // namespace tresk

namespace tresk::home {

void Install(AppBuilder& app);

/// From home or the chooser, by taps: finds a table of the catalogue and taps it.
void TapTable(Driver& driver, const std::string& tableId);

}  // namespace tresk::home
