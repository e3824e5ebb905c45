#pragma once

#include <string_view>

namespace tresk {
class AppBuilder;
}

namespace tresk::tombola {

/// The older tickets panel, a pager of tickets for each kind.
constexpr std::string_view kTicketStackPanel = "TicketStackPanel";

void InstallTicketStackPanel(AppBuilder& app);

}  // namespace tresk::tombola
