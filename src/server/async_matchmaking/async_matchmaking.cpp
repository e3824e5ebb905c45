#include "server/async_matchmaking/async_matchmaking.h"

#include <algorithm>

#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

struct AsyncMatchmakingSettings {
  void Fields(Archive& field) { field("eventJoinConfigs", eventJoinConfigs); }

  List<std::string> eventJoinConfigs;
};

Json GetJoinEventsConfigs(Call& call) {
  Json configs = Json::Array();
  for (const std::string& id : call.Config<AsyncMatchmakingSettings>().eventJoinConfigs) {
    configs.Add(id);
  }
  return Json::Object({{"eventJoinConfigs", configs}});
}

/// The payload is the configuration id itself. Joining one twice changes nothing.
void JoinEvent(Call& call, const std::string& config) {
  const auto& listed = call.Config<AsyncMatchmakingSettings>().eventJoinConfigs;
  if (std::find(listed.begin(), listed.end(), config) == listed.end()) {
    throw NotFound("No such event");
  }
  call.Db().Execute("INSERT OR IGNORE INTO async_matchmaking_joins(user_id, config) VALUES(?, ?)",
                    call.UserId(), config);
}

}  // namespace

void InstallAsyncMatchmaking(ServerBuilder& server) {
  server.Config<AsyncMatchmakingSettings>("asyncMatchmaking");
  server.Schema("async_matchmaking", {R"(
    CREATE TABLE async_matchmaking_joins(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      config TEXT NOT NULL,
      PRIMARY KEY(user_id, config)))"});
  server.Rpc("AsyncMatchmaking_GetJoinEventsConfigs", GetJoinEventsConfigs);
  server.Rpc("AsyncMatchmaking_JoinEvent", JoinEvent);
}

}  // namespace tresk::server
