#include "server/popups/popups.h"

#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

struct PopupCatalogue {
  void Fields(Archive& field) {
    field("accessToken", accessToken);
    field("classes", classes);
  }

  std::string accessToken;
  /// A popup with a "lang" is only for that language.
  OrderedMap<std::string, List<Json>> classes;
};

/// The configuration is read once, so the popups count as changed when they are first asked for.
struct LastModified {
  std::string date;
};

HttpResponse GetPopups(Call& call, const RestRequest& request) {
  const auto& catalogue = call.Config<PopupCatalogue>();
  if (request.Credentials() != catalogue.accessToken) throw Unauthorized("Wrong access token");
  std::string& lastModified = call.Use<LastModified>().date;
  if (lastModified.empty()) lastModified = call.Now().ToString("R");
  if (request.headers.Get("If-Modified-Since") == lastModified) return {.status = 304};

  const std::string language = request.query.GetOr("lang");
  const auto popups =
      catalogue.classes.GetOr(request.path.At("class")).Where([&](const Json& popup) {
        return popup["lang"].StringOr(language) == language;
      });
  auto response = JsonResponse(Json::Object({{"data", ToJsonValue(popups)}}));
  response.headers.Set("Last-Modified", lastModified);
  return response;
}

}  // namespace

void InstallPopups(ServerBuilder& server) {
  server.Config<PopupCatalogue>("popups");
  server.Route("GET", "/popups/api/v1/client/{key}/{stage}/classes/{class}/popups", GetPopups);
}

}  // namespace tresk::server
