#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::social {

/// The friends service, the friends manager and the conversations, and their screens.
void InstallFriends(AppBuilder& app);

}  // namespace tresk::social
