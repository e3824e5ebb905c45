#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::support {

/// The inbox, its panel, and the badge sources that the whole run shares.
void InstallInbox(AppBuilder& app);

}  // namespace tresk::support
