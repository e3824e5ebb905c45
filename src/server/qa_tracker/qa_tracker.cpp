/*
 * Serves a small task tracker over three REST routes and keeps its tasks and their comments in two
 * tables. Each handler first compares the request's credentials with the token held in the
 * server's shared state, so nothing is parsed or read from the database for a refused caller. The
 * two that write then take the body's `data` object, check its fields and insert a row. Listing
 * joins each task with its comments again.
 */
#include "server/qa_tracker/qa_tracker.h"

#include <cstdlib>

#include "server/core/call.h"
#include "server/core/database.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxBody = 256 * 1024;
constexpr int64_t kMaxTasks = 1000;

/// Takes as long whatever the first difference.
bool SameToken(std::string_view given, std::string_view token) {
  unsigned char difference = given.size() == token.size() ? 0 : 1;
  // Walks the whole expected token and reads a missing character as 0, so a short input is never
  // read past its end. For "ab" against "abc" the lengths already set the difference to 1, and no
  // later step can clear a bit.
  for (size_t i = 0; i < token.size(); ++i) {
    difference |= static_cast<unsigned char>(token[i] ^ (i < given.size() ? given[i] : 0));
  }
  return difference == 0;
}

void Authorize(Call& call, const RestRequest& request) {
  const std::string& token = call.Use<QaTrackerToken>().token;
  // The empty token has to be refused on its own: two empty strings are equal to SameToken, so a
  // server without a token would otherwise accept a call without credentials.
  if (token.empty() || !SameToken(request.Credentials(), token)) {
    throw Unauthorized("Not authorized");
  }
}

Json DataOf(const RestRequest& request) {
  // The size is checked before the parse, so the cost of parsing is bounded too.
  if (request.body.size() > kMaxBody) throw TooLarge("The request is too large");
  const auto body = Json::TryParse(request.body);
  if (!body || !(*body)["data"].IsObject()) throw BadRequest("The request has no data");
  return (*body)["data"];
}

HttpResponse CreateTask(Call& call, const RestRequest& request) {
  Authorize(call, request);
  const Json data = DataOf(request);
  const Json& name = data["name"];
  const Json& notes = data["html_notes"];
  if (!name.IsString() || name.AsString().empty() || !notes.IsString()) {
    throw BadRequest("A task needs a name and its notes");
  }
  if (!data["projects"].IsArray() || data["projects"].Count() != 1) {
    throw BadRequest("A task belongs to one project");
  }
  const std::string gid = call.NewId();
  // `body` keeps the whole `data` object, from which TrackedTasks rebuilds the task with all the
  // fields that were sent.
  call.Db().Execute("INSERT INTO qa_tasks(gid, name, notes, body) VALUES(?, ?, ?, ?)", gid,
                    name.AsString(), notes.AsString(), data.ToString());
  // Keeps the newest tasks by id: with a highest id of 1500, ids up to 500 go and 501 to 1500
  // stay. The task just inserted has the highest id, so it always survives; below the limit the
  // bound is not positive and nothing goes.
  call.Db().Execute("DELETE FROM qa_tasks WHERE id <= (SELECT MAX(id) FROM qa_tasks) - ?",
                    kMaxTasks);
  return JsonResponse(Json::Object({{"data", Json::Object({{"gid", gid}})}}), 201);
}

HttpResponse AddStory(Call& call, const RestRequest& request) {
  Authorize(call, request);
  const std::string gid = request.path.GetOr("gid");
  const Json data = DataOf(request);
  if (!data["html_text"].IsString()) throw BadRequest("A comment needs its text");
  // Looked up first, so that an unknown gid is answered as not found and no story is inserted for
  // it.
  const auto task = call.Db().QueryValue("SELECT id FROM qa_tasks WHERE gid = ?", gid);
  if (task.IsNull()) throw NotFound("No such task");
  call.Db().Execute("INSERT INTO qa_stories(task_gid, text) VALUES(?, ?)", gid,
                    data["html_text"].AsString());
  return JsonResponse(Json::Object({{"data", Json::Object({{"gid", call.NewId()}})}}), 201);
}

/// For the tests that read what was filed.
HttpResponse ListTasks(Call& call, const RestRequest& request) {
  Authorize(call, request);
  return JsonResponse(Json::Object({{"data", TrackedTasks(call)}}));
}

}  // namespace

QaTrackerToken QaTrackerToken::FromEnvironment() {
  const char* token = std::getenv("TRESK_QA_TRACKER_TOKEN");
  return {token ? token : ""};
}

Json TrackedTasks(Call& call) {
  Json tasks = Json::Array();
  for (const auto& row :
       call.Db().Query("SELECT gid, name, notes, body FROM qa_tasks ORDER BY id")) {
    Json task = Json::Parse(row[3].Text());
    // Set after the parse, so the server's gid replaces any "gid" that the caller put into its
    // data.
    task.Set("gid", row[0].Text());
    Json comments = Json::Array();
    for (const auto& story : call.Db().Query(
             "SELECT text FROM qa_stories WHERE task_gid = ? ORDER BY id", row[0].Text())) {
      comments.Add(story[0].Text());
    }
    tasks.Add(task.Set("comments", comments));
  }
  return tasks;
}

void InstallQaTracker(ServerBuilder& server) {
  server.Schema("qa_tracker", {R"(
    CREATE TABLE qa_tasks(
      id INTEGER PRIMARY KEY,
      gid TEXT NOT NULL UNIQUE,
      name TEXT NOT NULL,
      notes TEXT NOT NULL,
      body TEXT NOT NULL))",
                               R"(
    CREATE TABLE qa_stories(
      id INTEGER PRIMARY KEY,
      task_gid TEXT NOT NULL REFERENCES qa_tasks(gid) ON DELETE CASCADE,
      text TEXT NOT NULL))"});
  server.Use<QaTrackerToken>() = QaTrackerToken::FromEnvironment();
  server.Route("POST", "/api/1.0/tasks", CreateTask);
  server.Route("GET", "/api/1.0/tasks", ListTasks);
  server.Route("POST", "/api/1.0/tasks/{gid}/stories", AddStory);
}

}  // namespace tresk::server
