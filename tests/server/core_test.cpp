/*
 * Exercises the server core end to end through a toy purse service: transactions, pushes, REST
 * routes, timers, sockets, migrations and configuration. The fixture's install hook registers the
 * handlers, and the tests reach them over HTTP and over the socket. Pay writes the purse table and
 * queues a push, then may throw or push again, so a test can compare what was stored with what was
 * announced. The fixture's schema, hooks and ticks are shared between the handlers and the test
 * bodies, which change or read them between server steps.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "server/notifications/notifications.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr int kPurseCode = 7;

struct Deposit {
  void Fields(Archive& field) {
    field("amount", amount);
    field("then", then);
  }
  int amount = 0;
  std::string then;
};

int64_t Balance(Call& call) {
  return call.Db().QueryValue("SELECT sum(amount) FROM purse WHERE id = ?", call.UserId()).Int();
}

void Announce(Call& call) {
  Notify(call, call.UserId(), {.code = kPurseCode, .content = Balance(call)});
}

// Stores the amount as two rows of half each, so a push sent between them would show the wrong
// balance: 10 goes in as 5 and 5. Halves are whole numbers, so an odd amount would lose one; the
// tests pay even ones.
int64_t Pay(Call& call, const Deposit& deposit) {
  for (int half = 0; half < 2; ++half) {
    call.Db().Execute("INSERT INTO purse(id, amount) VALUES(?, ?)", call.UserId(),
                      deposit.amount / 2);
    // Both rounds register under the same key, and the tests expect a single push with the balance
    // after both rows.
    call.BeforeCommit("purse", Announce);
  }
  // The throws come after the inserts, so a failed call leaves rows to roll back and a push to
  // drop.
  if (deposit.then == "refuse") throw Forbidden("Not today");
  if (deposit.then == "crash") throw std::logic_error("a secret detail");
  if (deposit.then == "repeat") call.AfterAnswer(Announce);
  return Balance(call);
}

class ServerCore : public ServerTest {
 public:
  ServerCore() {
    server.isBare = true;
    server.install = [this](ServerBuilder& builder) {
      builder.Schema("purse", schema);
      builder.Rpc("Pay", Pay);
      builder.Rpc("Echo", [](Call&, const std::string& text) { return text; });
      // The row takes one path segment and the file takes the rest, slashes included.
      builder.Route("GET", "/shelf/{row}/{file...}", [](Call&, const RestRequest& request) {
        return JsonResponse(Json::Array({ToJsonValue(request.path), ToJsonValue(request.query)}));
      });
      builder.OnConnect([this](Call& call) { hooks.Add("+" + call.Socket().userId); });
      builder.OnDisconnect([this](Call& call) { hooks.Add("-" + call.Socket().userId); });
      builder.Every(TimeSpan::FromSeconds(1), [this](Call&) { ++ticks; });
    };
  }

  // The install hook reads this at each start, so a test can edit the steps and start the server
  // again.
  std::vector<Sql> schema = {"CREATE TABLE purse(id TEXT, amount INTEGER)"};
  List<std::string> hooks;
  int ticks = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(ServerCore);

TEST_P(ServerCore, CallsCarryAnyPayloadOverHttpAndTheSocket) {
  const auto anna = SignIn("anna");
  // A socket's frames have headers of three lengths, and answers of one turn go out together.
  const std::vector<std::string> payloads = {"", "{}", "raw \"text\" è\n", std::string(200, 'a'),
                                             std::string(70000, 'b')};
  for (const std::string& payload : payloads) {
    EXPECT_EQ(Await(anna->client->RpcAsync(anna->session, "Echo", payload)).Payload, payload);
    EXPECT_EQ(Await(anna->socket->RpcAsync("Echo", payload)).Payload, payload);
  }
  // All the calls are sent before the first answer is awaited, so each answer must find its own
  // request.
  std::vector<Task<net::ApiRpc>> together;
  for (const std::string& payload : payloads)
    together.push_back(anna->socket->RpcAsync("Echo", payload));
  for (size_t i = 0; i < payloads.size(); ++i) EXPECT_EQ(Await(together[i]).Payload, payloads[i]);
  EXPECT_EQ(Rpc(anna, "Pay"), 0);
}

TEST_P(ServerCore, PushesComeAfterTheCommitAndBeforeTheAnswer) {
  const auto anna = SignIn("anna");
  const auto note = [&] { return anna->Notified(kPurseCode); };
  const auto overHttp = anna->client->RpcAsync(anna->session, "Pay", R"({"amount":10})");
  // The continuation looks at the pushes as soon as the answer is there. One push of 10, not 5 and
  // 10, shows that it waited for both rows.
  EXPECT_EQ(Await(overHttp.Then(this, note)), List<Json>({10}));

  const auto overSocket = anna->socket->RpcAsync("Pay", R"({"amount":2,"then":"repeat"})");
  EXPECT_EQ(Await(overSocket.Then(this, note)), List<Json>({10, 12}));
  // The third push is the one registered to follow the answer, so it is missing from the list
  // taken with the answer.
  EXPECT_EQ(note(), List<Json>({10, 12, 12}));
}

TEST_P(ServerCore, AFailedCallChangesAndPushesNothing) {
  const auto anna = SignIn("anna");
  // The filler alone is as long as the limit, so the JSON around it takes the payload over.
  const std::string huge =
      R"({"amount":2,"then":")" + std::string(Server::kMaxCallBytes, 'x') + "\"}";
  const struct {
    std::string id, payload;
    int status;
  } cases[] = {{"Pay", R"({"amount":2,"then":"refuse"})", 403},
               {"Pay", R"({"amount":2,"then":"crash"})", 500},
               {"Pay", R"({"amount":[]})", 400},
               {"Pay", R"({"amount":)", 400},
               {"Pay", std::string(1000, '['), 400},
               {"Pay", huge, 413},
               {"No/Such", "", 404}};
  for (const auto& [id, payload, status] : cases) {
    SCOPED_TRACE(payload.substr(0, 40));
    EXPECT_EQ(StatusOf(anna->client->RpcAsync(anna->session, id, payload)), status);
    EXPECT_EQ(StatusOf(anna->socket->RpcAsync(id, payload)), status);
  }
  // The crash case ran once over HTTP and once over the socket, so its detail was logged twice,
  // while the callers are checked for the status.
  EXPECT_TRUE(TakeError("a secret detail"));
  EXPECT_TRUE(TakeError("a secret detail"));
  EXPECT_TRUE(anna->Notified(kPurseCode).IsEmpty());
  // A Pay without a payload adds two rows of zero and so reads the balance: nothing of the failed
  // payments remains.
  EXPECT_EQ(Rpc(anna, "Pay"), 0);
}

TEST_P(ServerCore, ServesRestRoutesUnderAMappedHost) {
  net::Network::Get().MapHost("shelf.tresk.test", "/shelf");
  const auto response =
      Await(net::SendHttp({.url = "https://shelf.tresk.test/top%20row/a/b.png?size=2+x&bare"}));
  EXPECT_EQ(response.body, R"([{"row":"top row","file":"a/b.png"},{"size":"2 x","bare":""}])");
  EXPECT_EQ(response.headers.Get("date"), DateTime::UtcNow().ToString("R"));
  // The path becomes /shelf/only, which has a row but no file, so the route does not match.
  EXPECT_EQ(Await(net::SendHttp({.url = "https://shelf.tresk.test/only"})).Error(),
            "HTTP/1.1 404 Not Found");
}

TEST_P(ServerCore, RunsHooksAndTimers) {
  const auto anna = SignIn("anna");
  // Signing in may already have run the timer, so the count starts afresh here.
  ticks = 0;
  StepSeconds(3.2);
  EXPECT_EQ(ticks, 3);
  Clock::Jump(TimeSpan::FromDays(7));
  Step();
  // A jump over a week of due seconds runs the timer once, not once for each second missed.
  EXPECT_EQ(ticks, 4);

  HangUp(anna);
  const auto bruno = SignIn("bruno");
  EXPECT_EQ(hooks, List<std::string>({"+" + anna->Id(), "-" + anna->Id(), "+" + bruno->Id()}));
}

TEST_P(ServerCore, ClosesOnlyASocketThatHasNotSaidHelloInTime) {
  const auto anna = SignIn("anna");
  auto& core = server.Core();
  List<std::string> closed;
  const auto silent = core.Accept([](std::string) {}, [&] { closed.Add("silent"); });
  StepSeconds(20);
  const auto late = core.Accept([](std::string) {}, [&] { closed.Add("late"); });
  // The silent socket is now 31 seconds old and the late one 11, so the time allowed for the hello
  // lies between the two.
  StepSeconds(11);
  core.Tick();
  EXPECT_EQ(closed, List<std::string>({"silent"}));
  EXPECT_TRUE(anna->socket->IsConnected());
  // The close callbacks refer to the local list, so both sockets are dropped while it still
  // exists.
  core.Disconnect(late);
  core.Disconnect(silent);
}

TEST_P(ServerCore, MigratesItsDataForwardOnly) {
  const auto anna = SignIn("anna");
  Rpc(anna, "Pay", R"({"amount":10})");
  schema.push_back("UPDATE purse SET amount = amount * 2");
  server.Start();
  // The second start must find the new step already applied: run twice, it would turn 10 into 40.
  server.Start();
  EXPECT_EQ(Rpc(anna, "Pay"), 20);

  // The data stands at version 2, one for each step, while the schema now has one step, so the
  // start is refused.
  schema.pop_back();
  EXPECT_THAT([&] { server.Start(); }, ThrowsMessage<Error>(HasSubstr("'purse' has version 2")));
}

TEST_P(ServerCore, RefusesABadConfigurationWithItsNameAndPlace) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\n\"type\": \"x\",\n oops}", "line 3"},
      {R"({"content": {}})", "\"type\" is missing"},
      {R"({"type": "x", "serveronly": true, "content": {}})", "unknown key \"serveronly\""},
      {R"({"type": "sessions", "content": {"accessTokenSeconds": []}})", "accessTokenSeconds"},
      {R"({"type": "sessions", "content": {"serverKey": "k"}})", "is below 600"}};
  for (const auto& [text, place] : cases) {
    // Each case overwrites the same file, so every start meets one mistake.
    server.WriteConfig("mine.json", text);
    EXPECT_THAT([&] { server.Start(); },
                ThrowsMessage<ConfigError>(AllOf(HasSubstr("mine.json"), HasSubstr(place))));
  }
}

TEST_P(ServerCore, PublishesOnlyWhatIsMeantForClients) {
  const auto versionOf = [&](const std::string& content) {
    server.WriteConfig("deep/hats.json", R"({"type": "hats", "content": )" + content + "}");
    server.Start();
    std::string version;
    server.Run({}, [&](Call& call) {
      const auto ids = call.Configs().Published().Select(&ConfigObject::Id);
      EXPECT_TRUE(ids.Contains("hats.default"));
      EXPECT_FALSE(ids.Contains("sessions.default"));
      version = call.Configs().Find("hats")->version;
    });
    return version;
  };
  // Spacing does not change the version but a value does, so clients need not fetch again what was
  // merely reformatted.
  EXPECT_EQ(versionOf(R"({"n":1})"), versionOf(R"({ "n": 1 })"));
  EXPECT_NE(versionOf(R"({"n":1})"), versionOf(R"({"n":2})"));
}

}  // namespace
}  // namespace tresk::server
