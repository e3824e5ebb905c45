/*
 * Drives the tracker's HTTP endpoints with posts that carry a bearer token, then reads through a
 * server call what was kept. The fixture puts the token in the environment, and TrackedTasks gives
 * the stored tasks as JSON, so a test checks both the status answered and the state left behind.
 */
#include <cstdlib>

#include "platform/net/network.h"
#include "server/core/call.h"
#include "server/qa_tracker/qa_tracker.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class QaTracker : public ServerTest {
 public:
  // The base fixture is built before this body runs, so the token must be read later than that. It
  // is set for the whole process, hence the destructor's unsetenv.
  QaTracker() { setenv("TRESK_QA_TRACKER_TOKEN", "1/1234:abcd", 1); }
  ~QaTracker() override { unsetenv("TRESK_QA_TRACKER_TOKEN"); }

 protected:
  HttpResponse Post(const std::string& path, const std::string& body,
                    const std::string& token = "1/1234:abcd") {
    return Await(net::SendHttp({.method = "POST",
                                .url = NewClient()->Address({}).Origin() + path,
                                .headers = {{"Authorization", "Bearer " + token}},
                                .body = body}));
  }
  Json Tasks() {
    Json tasks;
    server.Run("", [&](Call& call) { tasks = TrackedTasks(call); });
    return tasks;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(QaTracker);

constexpr char kTask[] =
    R"({"data": {"name":"Crash","projects":["1200"],"html_notes":"<body>&amp;</body>","custom_fields":{}}})";

TEST_P(QaTracker, KeepsATaskAndItsCommentsInOrder) {
  const auto created = Post("/api/1.0/tasks", kTask);
  ASSERT_EQ(created.status, 201) << created.body;
  const std::string gid = Json::Parse(created.body)["data"]["gid"].AsString();
  EXPECT_EQ(
      Post("/api/1.0/tasks/" + gid + "/stories", R"({"data": {"html_text":"errors"}})").status,
      201);
  EXPECT_EQ(Post("/api/1.0/tasks/" + gid + "/stories", R"({"data": {"html_text":"log"}})").status,
            201);
  const Json tasks = Tasks();
  ASSERT_EQ(tasks.Count(), 1);
  EXPECT_EQ(tasks[0]["name"].AsString(), "Crash");
  // The entity comes back still escaped: the notes are kept as markup, not decoded to text.
  EXPECT_EQ(tasks[0]["html_notes"].AsString(), "<body>&amp;</body>");
  EXPECT_EQ(tasks[0]["comments"].ToString(), R"(["errors","log"])");
}

TEST_P(QaTracker, RefusesAWrongTokenAndContentItCannotTake) {
  // Only the last letter differs from the right token, so comparing lengths or a prefix would let
  // it through.
  EXPECT_EQ(Post("/api/1.0/tasks", kTask, "1/1234:abce").status, 401);
  EXPECT_EQ(Post("/api/1.0/tasks", kTask, "").status, 401);
  EXPECT_EQ(Post("/api/1.0/tasks", R"({"data": {"name": ""}})").status, 400);
  EXPECT_EQ(Post("/api/1.0/tasks", "not json").status, 400);
  EXPECT_EQ(Post("/api/1.0/tasks/nothing/stories", R"({"data": {"html_text":"x"}})").status, 404);
  // None of the refused posts may leave a task behind.
  EXPECT_EQ(Tasks().Count(), 0);
}

}  // namespace
}  // namespace tresk::server
