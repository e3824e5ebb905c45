/*
 * Lists the configured events that can be joined and records which of them a player has joined.
 * Both join calls go through CheckListed before Join writes a row, so only ids from the
 * configuration reach the table. The joins are rows keyed by player and configuration id.
 */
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

// The match is exact, so letter case counts. It throws instead of returning a result, which ends
// the calling handler before its write.
void CheckListed(Call& call, const std::string& config) {
  const auto& listed = call.Config<AsyncMatchmakingSettings>().eventJoinConfigs;
  if (std::find(listed.begin(), listed.end(), config) == listed.end()) {
    throw NotFound("No such event");
  }
}

// The primary key covers the player and the configuration, so a repeated join is ignored and needs
// no look-up first. Callers check the id beforehand, as nothing here does.
void Join(Call& call, const std::string& config) {
  call.Db().Execute("INSERT OR IGNORE INTO async_matchmaking_joins(user_id, config) VALUES(?, ?)",
                    call.UserId(), config);
}

/// The payload is the configuration id itself. Joining one twice changes nothing.
void JoinEvent(Call& call, const std::string& config) {
  CheckListed(call, config);
  Join(call, config);
}

/// Joins every listed configuration of the request, or none of them when one is unknown.
Json JoinEvents(Call& call, const Json& request) {
  const Json& given = request["eventConfigs"];
  if (!given.IsArray()) throw BadRequest("eventConfigs is not valid");
  List<std::string> configs;
  for (const Json& config : given.Items()) {
    if (!config.IsString()) throw BadRequest("eventConfigs is not valid");
    configs.Add(config.StringOr(""));
    CheckListed(call, configs.Last());
  }
  // Writing starts only after the loop above has accepted the whole list. An id given twice passes
  // both loops and leaves one row; an empty list succeeds without writing.
  for (const std::string& config : configs) Join(call, config);
  return Json::Object();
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
  server.Rpc("AsyncMatchmaking_JoinEvents", JoinEvents);
}

}  // namespace tresk::server
