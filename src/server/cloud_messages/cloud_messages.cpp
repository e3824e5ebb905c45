#include "server/cloud_messages/cloud_messages.h"

#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxTextLength = 4096;

struct CloudMessagesAccess {
  void Fields(Archive& field) { field("bearerByApiKey", bearerByApiKey); }

  OrderedMap<std::string, std::string> bearerByApiKey;
};

Json AuthorizedBody(Call& call, const RestRequest& request) {
  const auto* bearer =
      call.Config<CloudMessagesAccess>().bearerByApiKey.Find(request.path.At("apiKey"));
  if (!bearer || *bearer != request.Credentials()) throw Unauthorized("The key is not valid");
  const auto body = Json::TryParse(request.body);
  if (!body || request.body.size() > kMaxTextLength) throw BadRequest("The body is not valid");
  return *body;
}

HttpResponse AddToken(Call& call, const RestRequest& request) {
  const std::string token = AuthorizedBody(call, request)["token"].StringOr("");
  if (token.empty()) throw BadRequest("token is missing");
  call.Db().Execute("REPLACE INTO push_tokens(token, target) VALUES(?, ?)", token,
                    request.path.At("target"));
  return JsonResponse(Json::Object());
}

HttpResponse SetPlayerData(Call& call, const RestRequest& request) {
  const Json body = AuthorizedBody(call, request);
  call.Db().Execute(
      "REPLACE INTO push_targets(target, name, language, timezone) VALUES(?, ?, ?, ?)",
      request.path.At("target"), body["userName"].StringOr(""), body["lang"].StringOr(""),
      body["timezone"].StringOr(""));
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
