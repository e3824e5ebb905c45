/*
 * Takes in analytics events, match log entries and signed object uploads over HTTP, stores them in
 * three database tables and reads them back. Each collecting handler checks its input, writes, and
 * then trims its table to the configured number of rows within the same call, so no separate
 * cleanup is needed. PutObject depends on the StorageKeys that InstallTelemetry puts on the
 * server. The functions at the end parse the rows without further checks, relying on what the
 * handlers let in.
 */
#include "server/telemetry/telemetry.h"

#include <cstdlib>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "server/core/server_builder.h"
#include "server/telemetry/signature.h"

namespace tresk::server {
namespace {

struct TelemetryConfig {
  void Fields(Archive& field) {
    field("projectKey", projectKey);
    field("maxEvents", maxEvents);
    field("maxMoves", maxMoves);
    field("maxEntryBytes", maxEntryBytes);
    field("storageDomain", storageDomain);
    field("maxObjectBytes", maxObjectBytes);
    field("maxObjects", maxObjects);
  }

  std::string projectKey;
  // A limit of 0 keeps nothing: the trimming after each write would delete the new row as well.
  int maxEvents = 0;
  int maxMoves = 0;
  /// Of one event, or of one move.
  size_t maxEntryBytes = 0;
  std::string storageDomain;
  size_t maxObjectBytes = 0;
  int maxObjects = 0;
};

// The client repeats a refused batch for ever, so a line that is of no use is only skipped.
HttpResponse CollectEvents(Call& call, const RestRequest& request) {
  const auto& config = call.Config<TelemetryConfig>();
  const std::string environment = request.path.GetOr("environment");
  if (request.path.GetOr("project") != config.projectKey ||
      (environment != "live" && environment != "preview")) {
    throw NotFound("No such project");
  }
  int stored = 0;
  // Counts only new rows. Of three lines where one is not JSON and one repeats a stored eid, a
  // single one is added and the answer is 1.
  for (const auto& line : Split(request.body, '\n', EmptyParts::Drop)) {
    if (line.size() > config.maxEntryBytes) continue;
    const std::string eid = Json::TryParse(line).ValueOrDefault()["eid"].StringOr("");
    if (eid.empty()) continue;
    // The UNIQUE eid makes a repeated batch harmless, but only while the first copy is still
    // stored; once trimmed, the same event counts as new.
    stored += call.Db().Execute(
        "INSERT OR IGNORE INTO analytics_events(eid, environment, line) VALUES(?, ?, ?)", eid,
        environment, line);
  }
  // Keeps the newest ids: with a highest id of 1200 and maxEvents of 1000, ids up to 200 go. On an
  // empty table MAX is NULL, the comparison matches nothing and no row is deleted.
  call.Db().Execute(
      "DELETE FROM analytics_events WHERE id <= (SELECT MAX(id) FROM analytics_events) - ?",
      config.maxEvents);
  return JsonResponse(Json::Object({{"stored", stored}}));
}

// Unlike an event line, a bad entry is refused with an error. The size is checked first, so an
// oversized body is never parsed. Entries have no key, so one sent twice is stored twice.
HttpResponse CollectMove(Call& call, const RestRequest& request) {
  const auto& config = call.Config<TelemetryConfig>();
  if (request.body.size() > config.maxEntryBytes) throw TooLarge("The entry is too large");
  if (!Json::TryParse(request.body)) throw BadRequest("The entry is not JSON");
  call.Db().Execute("INSERT INTO match_log(body) VALUES(?)", request.body);
  call.Db().Execute("DELETE FROM match_log WHERE id <= (SELECT MAX(id) FROM match_log) - ?",
                    config.maxMoves);
  return JsonResponse(Json::Object());
}

HttpResponse PutObject(Call& call, const RestRequest& request) {
  const auto& config = call.Config<TelemetryConfig>();
  const std::string bucket = request.path.GetOr("bucket");
  const std::string key = request.path.GetOr("key");
  // The signature covers the host with the bucket in front and a path without "/storage" or the
  // bucket. Escaping turns the slash of "logs/7.bin" into %2F, and the Replace puts it back, as
  // the signed path keeps its slashes.
  CheckUploadSignature(request, bucket + ".s3." + config.storageDomain,
                       "/" + Replace(UrlEscape(key), "%2F", "/"), call.Use<StorageKeys>(),
                       call.Now());
  if (request.body.size() > config.maxObjectBytes) throw TooLarge("The object is too large");
  // REPLACE deletes a row of the same name and inserts a new one, so an overwritten object counts
  // as the newest. Base64 lets binary contents fit a TEXT column.
  call.Db().Execute("REPLACE INTO stored_objects(name, acl, base64) VALUES(?, ?, ?)",
                    bucket + "/" + key, request.headers.Get("x-amz-acl"), ToBase64(request.body));
  // Counts rows instead of subtracting from the highest id, because replaced objects leave gaps in
  // the ids.
  call.Db().Execute(
      "DELETE FROM stored_objects WHERE id NOT IN (SELECT id FROM stored_objects ORDER BY id DESC "
      "LIMIT ?)",
      config.maxObjects);
  return {.status = 200};
}

/// Only what was stored for everyone to read is served; a private object is as good as absent.
HttpResponse GetObject(Call& call, const RestRequest& request) {
  // The name must be joined just as PutObject joins it, or nothing is found.
  const auto row =
      call.Db().QueryRow("SELECT acl, base64 FROM stored_objects WHERE name = ?",
                         request.path.GetOr("bucket") + "/" + request.path.GetOr("key"));
  if (!row || (*row)[0].Text() != "public-read") throw NotFound("No such object");
  HttpResponse response{.status = 200, .body = FromBase64((*row)[1].Text())};
  response.headers.Set("Content-Type", "application/octet-stream");
  return response;
}

// For a member that holds JSON as a string. Missing or malformed text gives a default value
// instead of an error.
Json ParseEmbedded(const Json& text) { return Json::TryParse(text.StringOr("")).ValueOrDefault(); }

Json Unpacked(Json event) {
  Json contexts = Json::Object();
  for (int i = 0; i < event["contexts"].Count(); ++i) {
    const Json context = ParseEmbedded(event["contexts"][i]);
    // The third part of the schema names the context: "a/b/game_ctx/c" gives "game_ctx". A schema
    // with fewer parts gives the empty name.
    const auto name = Split(context["_schema"].StringOr(""), '/').At(2);
    contexts.Set(name.ValueOrDefault(), context);
  }
  return event.Set("data", ParseEmbedded(event["data"])).Set("contexts", contexts);
}

}  // namespace

// Half a pair counts as none: unless both variables are set, both keys stay empty and
// CheckUploadSignature refuses each upload.
StorageKeys StorageKeys::FromEnvironment() {
  const char* accessKey = std::getenv("TRESK_STORAGE_ACCESSKEY");
  const char* secretKey = std::getenv("TRESK_STORAGE_SECRETKEY");
  return accessKey && secretKey ? StorageKeys{accessKey, secretKey} : StorageKeys();
}

void InstallTelemetry(ServerBuilder& server) {
  // The UNIQUE columns are what INSERT OR IGNORE and REPLACE act on; without them repeated events
  // and uploads would pile up.
  server.Schema("telemetry",
                {R"(
    CREATE TABLE analytics_events(
      id INTEGER PRIMARY KEY,
      eid TEXT NOT NULL UNIQUE,
      environment TEXT NOT NULL,
      line TEXT NOT NULL))",
                 "CREATE TABLE match_log(id INTEGER PRIMARY KEY, body TEXT NOT NULL)", R"(
    CREATE TABLE stored_objects(
      id INTEGER PRIMARY KEY,
      name TEXT NOT NULL UNIQUE,
      acl TEXT NOT NULL,
      base64 TEXT NOT NULL))"});
  server.Config<TelemetryConfig>("telemetry");
  server.Use<StorageKeys>() = StorageKeys::FromEnvironment();
  server.Route("POST", "/collector/api/v3/{project}/{environment}/events", CollectEvents);
  server.Route("POST", "/matchlog/", CollectMove);
  server.Route("PUT", "/storage/{bucket}/{key...}", PutObject);
  server.Route("GET", "/storage/{bucket}/{key...}", GetObject);
}

Json CollectedEvents(Call& call) {
  Json events = Json::Array();
  for (const auto& row :
       call.Db().Query("SELECT line, environment FROM analytics_events ORDER BY id")) {
    // Parse can be strict, since CollectEvents stores only lines from which it could read an eid.
    events.Add(Unpacked(Json::Parse(row[0].Text())).Set("environment", row[1].Text()));
  }
  return events;
}

Json CollectedMoves(Call& call) {
  Json moves = Json::Array();
  for (const auto& row : call.Db().Query("SELECT body FROM match_log ORDER BY id"))
    moves.Add(Json::Parse(row[0].Text()));
  return moves;
}

// Contents come back decoded, in id order, so an object that was overwritten moves to the end.
OrderedMap<std::string, std::string> StoredObjects(Call& call) {
  OrderedMap<std::string, std::string> objects;
  for (const auto& row : call.Db().Query("SELECT name, base64 FROM stored_objects ORDER BY id")) {
    objects.Set(row[0].Text(), FromBase64(row[1].Text()));
  }
  return objects;
}

}  // namespace tresk::server
