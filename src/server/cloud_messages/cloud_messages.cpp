/*
 * Keeps push tokens and a short profile for each target, behind two REST routes. Both handlers go
 * through AuthorizedBody first, which checks the key's bearer, then the caller's session, then
 * that the target in the path is the caller's own, and reads the body last. Each then replaces a
 * whole row by its primary key.
 */
#include "server/cloud_messages/cloud_messages.h"

#include "platform/base/format.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxTextLength = 4096;
constexpr size_t kMaxFieldLength = 256;
constexpr int kMaxTokensPerTarget = 8;
/// The game's own session, beside the service's key: the key ships in every copy of the game, so
/// it says nothing of who is asking.
constexpr std::string_view kSessionHeader = "X-Tresk-Session";

struct CloudMessagesAccess {
  void Fields(Archive& field) { field("bearerByApiKey", bearerByApiKey); }

  OrderedMap<std::string, std::string> bearerByApiKey;
};

Json AuthorizedBody(Call& call, const RestRequest& request) {
  const auto* bearer =
      call.Config<CloudMessagesAccess>().bearerByApiKey.Find(request.path.At("apiKey"));
  if (!bearer || *bearer != request.Credentials()) throw Unauthorized("The key is not valid");
  // This has to come before the next check, which compares the caller's id with the path.
  call.Authenticate(request.headers.Get(kSessionHeader));
  if (call.UserId() != request.path.At("target")) throw Forbidden("Not the caller's own target");
  const auto body = Json::TryParse(request.body);
  if (!body || request.body.size() > kMaxTextLength) throw BadRequest("The body is not valid");
  return *body;
}

std::string BoundedText(const Json& body, std::string_view name) {
  // A missing field reads as empty, which AddToken refuses and SetPlayerData stores as it is.
  std::string text = body[name].StringOr("");
  if (text.size() > kMaxFieldLength) throw BadRequest(Format("{0} is too long", name));
  return text;
}

HttpResponse AddToken(Call& call, const RestRequest& request) {
  const std::string token = BoundedText(AuthorizedBody(call, request), "token");
  if (token.empty()) throw BadRequest("token is missing");
  const std::string& target = request.path.At("target");
  // The token is the primary key, so one that was registered for another target moves to this one.
  // REPLACE deletes the old row and inserts a new one with a new rowid.
  call.Db().Execute("REPLACE INTO push_tokens(token, target) VALUES(?, ?)", token, target);
  // The highest rowids are the latest registrations: a ninth token pushes out the oldest, and a
  // token sent again counts as the newest.
  call.Db().Execute(
      "DELETE FROM push_tokens WHERE target = ? AND rowid NOT IN"
      " (SELECT rowid FROM push_tokens WHERE target = ? ORDER BY rowid DESC LIMIT ?)",
      target, target, kMaxTokensPerTarget);
  return JsonResponse(Json::Object());
}

HttpResponse SetPlayerData(Call& call, const RestRequest& request) {
  const Json body = AuthorizedBody(call, request);
  call.Db().Execute(
      "REPLACE INTO push_targets(target, name, language, timezone) VALUES(?, ?, ?, ?)",
      request.path.At("target"), BoundedText(body, "userName"), BoundedText(body, "lang"),
      BoundedText(body, "timezone"));
  return JsonResponse(Json::Object());
}

}  // namespace

void InstallCloudMessages(ServerBuilder& server) {
  server.Config<CloudMessagesAccess>("cloudMessagesAccess");
  server.Schema("cloud_messages",
                {"CREATE TABLE push_tokens(token TEXT PRIMARY KEY, target TEXT NOT NULL)", R"(
    CREATE TABLE push_targets(
      target TEXT PRIMARY KEY,
      name TEXT NOT NULL,
      language TEXT NOT NULL,
      timezone TEXT NOT NULL))"});
  server.Route("POST", "/messages/api/v1/{apiKey}/{stage}/targets/{target}/tokens", AddToken);
  server.Route("PUT", "/messages/api/v1/{apiKey}/{stage}/targets/{target}", SetPlayerData);
}

}  // namespace tresk::server
