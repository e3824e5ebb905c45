#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::competitions {

/// The club divisions: their controller and providers, the divisions page of the club, the
/// round, players and champions boards, the history, and the popups of a round's end.
void InstallDivisions(AppBuilder& app);

}  // namespace tresk::competitions
