#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::match {

/// The way into a match and out of it: the join, and the popups around the table.
void InstallMatchFlow(AppBuilder& app);

}  // namespace tresk::match
