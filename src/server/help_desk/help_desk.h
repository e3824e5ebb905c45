#pragma once

namespace tresk::server {

class ServerBuilder;

/// The support desk's REST service: each player's conversation with the operators, its unread
/// count and whether it is open, behind the token of the "helpDeskService" configuration. An
/// operator's reply comes by a route of its own, open only with the operator token.
void InstallHelpDesk(ServerBuilder& server);

}  // namespace tresk::server
