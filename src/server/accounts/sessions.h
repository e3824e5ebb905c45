#pragma once

#include <string>

#include "platform/base/json.h"

namespace tresk::server {

class Call;
class ServerBuilder;
struct Account;
struct RestRequest;

/// A new access token and refresh token for the account, as the client reads them. A token is its
/// claims as JSON, a full stop, and their signature, both in base 64; the server keeps no list of
/// them, so any number can be valid at once, and they outlive a restart.
Json IssueSession(Call& call, const Account& account, const Json& vars);

/// Throws Unauthorized unless the request shows the key that the game's clients are given.
void RequireServerKey(Call& call, const RestRequest& request);

/// What only this server can make of a text. The kind is signed too, so that one kind of token
/// cannot pass for another.
std::string Signature(Call& call, std::string_view kind, const std::string& text);

void InstallSessions(ServerBuilder& server);

}  // namespace tresk::server
