#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::clubs {

/// The club chat: its controller, the providers of its screen, and its emoji picker.
void InstallClubChat(AppBuilder& app);

}  // namespace tresk::clubs
