#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::events {

/// Hangs the events on the course of a match: the selected ticketed event's bot, mark, settlement
/// and progress, the climb's start, and the season pass that hides the missions.
void InstallMatchExtension(AppBuilder& app);

}  // namespace tresk::events
