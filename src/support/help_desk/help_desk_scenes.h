#pragma once

namespace tresk {
class AppBuilder;
class Node;
}  // namespace tresk

namespace tresk::support {

void BuildHelpDeskPanel(Node panel);
/// Configures the help desk after every open-app, with the full and the restricted set of parts.
void AddHelpDeskInitializer(AppBuilder& app);
/// The help desk's panel, popups, configuration and driver commands.
void InstallHelpDesk(AppBuilder& app);

}  // namespace tresk::support
