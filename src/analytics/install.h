#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::analytics {

/// Needs the user manager and the app's initializer.
void Install(AppBuilder& app);

}  // namespace tresk::analytics
