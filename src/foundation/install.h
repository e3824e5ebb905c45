#pragma once

namespace tresk {

class AppBuilder;

namespace foundation {

/// Comes first among the folders, so that the others find the log, the clock and the preferences.
void Install(AppBuilder& app);

}  // namespace foundation
}  // namespace tresk
