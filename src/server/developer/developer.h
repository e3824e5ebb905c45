#pragma once

#include <string_view>

namespace tresk::server {

class Call;
class ServerBuilder;

/// Whether the caller is on the server's developer list.
bool IsDeveloper(Call& call);
/// Throws Forbidden unless the caller is a developer.
void RequireDeveloper(Call& call);

/// The developers' cheats: "Developer_AddCurrency", "Developer_ChangeUserData",
/// "TestUserChanges" and "AddTombolaCards" ("Developer_ForceChangeClubRank" is the divisions'),
/// each refused for
/// anybody whom the configuration's list does not name. "isDeveloper" follows that list at every
/// open of the app, and nothing on the device can set it.
void InstallDeveloper(ServerBuilder& server);

}  // namespace tresk::server
