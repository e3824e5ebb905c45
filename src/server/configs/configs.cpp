#include "server/configs/configs.h"

#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"

namespace tresk::server {
namespace {

constexpr int kManifestCode = 1004;

struct ReadRequest {
  void Fields(Archive& field) { field("ids", ids); }

  OrderedSet<std::string> ids;
};

Json Heading(const ConfigObject& object) {
  return Json::Object({{"type", object.type}, {"name", object.name}, {"version", object.version}});
}

Json Manifest(Call& call) {
  Json objects = Json::Array();
  for (const auto* object : call.Configs().Published()) {
    objects.Add(Heading(*object).Set("tags", ToJsonValue(object->tags)));
  }
  return Json::Object({{"objects", objects}});
}

/// An id that names no published object is left out of the answer.
Json ReadConfigObjects(Call& call, const ReadRequest& request) {
  Json objects = Json::Array();
  for (const auto* object : call.Configs().Published()) {
    if (request.ids.Contains(object->Id())) {
      objects.Add(Heading(*object).Set("content", object->content));
    }
  }
  return Json::Object({{"objects", objects}});
}

/// The files are read at start, so a client that comes back may find them changed.
void PushManifest(Call& call) {
  Notify(call, call.UserId(), {.code = kManifestCode, .content = Manifest(call)});
}

}  // namespace

void InstallConfigs(ServerBuilder& server) {
  server.Rpc("readConfigManifest", Manifest);
  server.Rpc("readConfigObjects", ReadConfigObjects);
  server.OnConnect(PushManifest);
}

}  // namespace tresk::server
