/*
 * Checks what callers see when answers fail, stall, get lost or arrive in an awkward order. The
 * NetworkFaults tests run over each transport against a small test server, and cause trouble
 * through the network's list of faults, by going offline or by stopping the server. The
 * HeldAnswers tests put a ScriptedWire in place of the transport and write the server's messages
 * themselves, which fixes their order exactly. Messages put on that wire are read at the next
 * Step, so a check made before it sees the old state.
 */
#include "platform/base/clock.h"
#include "platform/base/encoding.h"
#include "platform/net/transport/transport.h"
#include "support/server/server_test.h"

namespace tresk::net {
namespace {

class NetworkFaults : public ServerTest {
 public:
  NetworkFaults() {
    server.isBare = true;
    server.install = [this](server::ServerBuilder& builder) {
      // Counts only calls that reach the server, which tells a request stopped on its way from one
      // whose answer was lost.
      builder.Rpc("Count", [this](server::Call&) { return ++count; });
      builder.Message("SendMatchState", [](server::Call& call, Json state) {
        // Op code 0 is the refused case; other states go back to their sender with its presence
        // added.
        if (state["opCode"] == 0) throw server::BadRequest("Bad op code");
        call.Push(call.UserId(), "MatchState", state.Set("userPresence", call.Socket().Presence()));
      });
    };
  }

  Network& network = Network::Get();
  int count = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(NetworkFaults);

TEST_P(NetworkFaults, MakeACallFailStallOrLoseItsAnswer) {
  const auto anna = SignIn("anna");
  // Task<> drops the result, so the HTTP call and the socket call fit one list.
  const std::function<Task<>()> ways[] = {
      [&] { return anna->client->RpcAsync(anna->session, "Count"); },
      [&] { return anna->socket->RpcAsync("Count"); }};
  for (const auto& call : ways) {
    count = 0;
    network.faults.Add({.target = "Count", .times = 1, .status = 503});
    EXPECT_EQ(StatusOf(call()), 503);
    EXPECT_EQ(StatusOf(call()), 200);
    // Two calls but one count: the 503 was given without the server seeing the request, and used
    // up the fault's single time.
    EXPECT_EQ(count, 1);

    // No number of times is given, and the stall lasts until the faults are cleared. The count
    // stays at 1 meanwhile, as the request is held before the server.
    network.faults.Add({"Count", FaultKind::Stall});
    const auto stalled = call();
    StepSeconds(1);
    EXPECT_EQ(count, 1);
    network.faults.Clear();
    EXPECT_EQ(StatusOf(stalled), 200);

    network.faults.Add({"Count", FaultKind::LoseAnswer, 1});
    const auto unanswered = call();
    Step(5);
    // The released call made it 2 and this one 3: the server did the work, and only its answer is
    // missing.
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(unanswered.IsCompleted());
    // Jumps over the whole time-out at once; the call then ends with status 0, as no answer came.
    Clock::Jump(TimeSpan::FromSeconds(anna->client->Timeout));
    EXPECT_EQ(StatusOf(unanswered), 0);
  }
}

TEST_P(NetworkFaults, OnlyWorkUnderWayWakesASleepingWindow) {
  // Static, so that the waker's lambda can reach it without a capture.
  static int wakes = 0;
  const auto anna = SignIn("anna");
  Step(2);
  Clock::SetWaker([] { ++wakes; });
  // A shared_ptr made with a deleter runs it even for a null pointer, so the waker is removed
  // however the test ends.
  const std::shared_ptr<void> unset(nullptr, [](void*) { Clock::SetWaker(nullptr); });
  wakes = 0;
  Step(3);
  // The built-in server keeps quiet while nothing is asked of it. A socket of the real network
  // that only waits lets the window sleep too, but what its server says wakes it, whenever it
  // comes: the server program's tests count those wakes against a server that keeps quiet.
  if (GetParam() == TransportKind::Direct) EXPECT_EQ(wakes, 0);
  const std::function<Task<>()> ways[] = {
      [&] { return anna->socket->RpcAsync("Count"); },
      [&] { return anna->client->RpcAsync(anna->session, "Count"); }};
  for (const auto& call : ways) {
    wakes = 0;
    EXPECT_EQ(StatusOf(call()), 200);
    EXPECT_GT(wakes, 0);
  }
}

TEST_P(NetworkFaults, AreRetriedOnRequestAndCanBeCancelled) {
  const auto anna = SignIn("anna");
  network.faults.Add({.target = "/v1/rpc", .times = 2});
  const CallOptions twice{.retry = {.baseDelayMs = 10, .maxRetries = 2}};
  // Two faults use up the first try and one retry; the second retry gets through. The payload is 1
  // because the failed tries never reached the server.
  EXPECT_EQ(Await(anna->client->RpcAsync(anna->session, "Count", {}, twice)).Payload, "1");

  const CancellationTokenSource source;
  const auto call = anna->client->RpcAsync(anna->session, "Count", {}, {{}, source.Token()});
  source.Cancel();
  // No step in between: cancelling takes effect at once.
  EXPECT_TRUE(call.IsCancelled());
}

TEST_P(NetworkFaults, ANetworkErrorIsNoStatus) {
  const auto health = network.ServerUrl().Origin() + "/v1/health";
  const auto request = SendHttp({.url = health});
  EXPECT_FALSE(request.IsCompleted());
  EXPECT_EQ(Await(request).status, 200);
  server.Stop();
  // A stopped server, a host out of reach, text that is no address and a scheme other than HTTP
  // all end alike, as a network error with status 0.
  for (const std::string& url :
       {health, std::string("https://example.com/"), std::string("nonsense"),
        std::string("file://localhost/etc/passwd")}) {
    const auto response = Await(SendHttp({.url = url}));
    EXPECT_TRUE(response.IsNetworkError()) << url;
    EXPECT_EQ(response.status, 0);
  }
  // A line break within a value would begin a header of its own, so the value is refused when the
  // headers are built.
  EXPECT_THROW(HttpHeaders({{"X-Name", "a\r\nX-Other: b"}}), ArgumentError);
}

TEST_P(NetworkFaults, ACutSocketClosesOnceAndFailsItsCalls) {
  const auto anna = SignIn("anna");
  int closes = 0;
  anna->socket->Closed.Subscribe(this, [&] { ++closes; });
  const auto call = anna->socket->RpcAsync("Count");
  network.SetOffline(true);
  EXPECT_EQ(StatusOf(call), 0);
  EXPECT_EQ(StatusOf(anna->socket->ConnectAsync(anna->session)), 0);
  // The failed attempt to connect while offline must not report a second close.
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(count, 0);

  network.SetOffline(false);
  Await(anna->socket->ConnectAsync(anna->session));
  EXPECT_EQ(Await(anna->socket->RpcAsync("Count")).Payload, "1");
}

TEST_P(NetworkFaults, MatchStatesCarryBytesAndReportRefusals) {
  const auto anna = SignIn("anna");
  List<MatchState> states;
  ErrorPtr refusal;
  anna->socket->ReceivedMatchState.Subscribe(this,
                                             [&](const MatchState& state) { states.Add(state); });
  anna->socket->ReceivedError.Subscribe(this, [&](const ErrorPtr& error) { refusal = error; });
  // The length is given because the text begins with a zero byte, at which a plain C string would
  // end. The other two bytes are not valid UTF-8, so they show that a state survives the trip as
  // raw bytes.
  const std::string bytes("\0\xff\x80", 3);
  Await(anna->socket->SendMatchStateAsync("m", 8, bytes));
  // The send itself completes without an error; the refusal arrives through ReceivedError.
  Await(anna->socket->SendMatchStateAsync("m", 0, bytes));
  Step();
  ASSERT_EQ(states.Count(), 1);
  EXPECT_EQ(states[0].State, bytes);
  EXPECT_EQ(states[0].UserPresence->SessionId, anna->socket->SessionId());
  EXPECT_EQ(refusal.Message(), "Bad op code");
}

/// A wire on which the test itself decides what arrives when.
struct ScriptedWire : Transport {
  // Keeps the latest exchange only, so a test has to fill in one answer before it starts the next
  // request.
  void Start(std::shared_ptr<Exchange> started) override { exchange = std::move(started); }
  void Open(std::shared_ptr<Link> opened) override { link = std::move(opened); }
  void Poll() override {}

  std::shared_ptr<Exchange> exchange;
  std::shared_ptr<Link> link;
};

using HeldAnswers = RuntimeTest;

TEST_F(HeldAnswers, WaitForTheirPushOrForTheSocketToGo) {
  auto owned = std::make_unique<ScriptedWire>();
  // The network owns the wire from the next line on; this reference is how the test still reaches
  // it.
  auto& wire = *owned;
  Network::Get().UseWire(std::move(owned));
  const auto token = ToBase64Url(R"({"userId":"u","expires":99999999999})");
  const auto session = Session::Restore(token, token);
  const auto client = MakeRef<Client>(Client::Options());
  const auto socket = client->CreateSocket();
  socket->ConnectAsync(session).Forget();
  // Connecting is the first request on the link, so its answer carries cid 1.
  wire.link->incoming.push_back(R"({"cid":1,"body":{"sessionId":"s"}})");
  Step();

  const auto answerAfterPush = [&](const char* number) {
    const auto call = client->RpcAsync(session, "Pay");
    // The header names the last push that the server sent before answering. The answer is held
    // until that push has arrived: the first call waits for push 2, and push 1 does not release
    // it.
    wire.exchange->response = {.status = 200, .headers = {{"X-Tresk-Last-Push", number}}};
    return call;
  };
  const auto push = [&](int number) {
    // Doubled braces are Format's way to write a single one.
    wire.link->incoming.push_back(Format(R"({{"push":{0},"type":"Notification"}})", number));
    Step();
  };
  const auto first = answerAfterPush("2");
  const auto second = answerAfterPush("3");
  push(1);
  EXPECT_FALSE(first.IsCompleted());
  push(2);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_FALSE(second.IsCompleted());
  // Push 3 can no longer come, so the second answer is handed over as a success and does not wait
  // for ever.
  wire.link->lost = "Gone";
  Step();
  EXPECT_TRUE(second.IsCompletedSuccessfully());
}

// A caller learns the match it has joined before any message of that match can reach it.
TEST_F(HeldAnswers, AnAnswersContinuationRunsBeforeTheNextMessage) {
  auto owned = std::make_unique<ScriptedWire>();
  auto& wire = *owned;
  Network::Get().UseWire(std::move(owned));
  const auto token = ToBase64Url(R"({"userId":"u","expires":99999999999})");
  const auto client = MakeRef<Client>(Client::Options());
  const auto socket = client->CreateSocket();
  socket->ConnectAsync(Session::Restore(token, token)).Forget();
  wire.link->incoming.push_back(R"({"cid":1,"body":{"sessionId":"s"}})");
  Step();

  List<std::string> seen;
  socket->ReceivedMatchState.Subscribe(
      socket, [&](const MatchState& state) { seen.Add("state of " + state.MatchId); });
  socket->JoinMatchAsync("m1", {})
      .Then(socket, [&](const Match& match) { seen.Add("joined " + match.Id); })
      .Forget();
  // Both messages are queued before a single Step, so they are read in the same frame, and the
  // continuation has to run between them. The cid is 2 because connecting took 1.
  wire.link->incoming.push_back(R"({"cid":2,"body":{"id":"m1"}})");
  wire.link->incoming.push_back(
      R"({"push":1,"type":"MatchState","body":{"matchId":"m1","opCode":8,"state":""}})");
  Step();
  EXPECT_THAT(seen, testing::ElementsAre("joined m1", "state of m1"));
}

}  // namespace
}  // namespace tresk::net
