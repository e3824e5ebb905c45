/*
 * Plays the game's client and socket against a small server whose handlers echo, identify the
 * caller or refuse it, and checks how sessions and connections survive expiry, outages, restarts
 * and resets. The fixture's constructor prepares the handlers, SetUp starts the game, and the
 * tests then sign in and move the clock or disturb the network. The handlers use the fixture's
 * heard, connections and refusals, which the tests read or set. Logged warnings and errors are
 * part of what is checked, so their counts depend on the order of the steps.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "backend/client/korvex_client.h"
#include "backend/socket/korvex_socket.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/base/log_filter.h"
#include "platform/base/scope_guard.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "server/core/refusals.h"
#include "server/notifications/notifications.h"
#include "support/game/backend_test.h"

namespace tresk::backend {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Serves as both typed request and typed answer. The base's fields go first, so userId, appVersion
// and bundleID lead the JSON. The receipt is what the log must hide, while tokens may be shown.
struct Purchase : ServerCallData {
  void Fields(Archive& field) {
    ServerCallData::Fields(field);
    field("receipt", receipt);
    field("tokens", tokens);
  }
  std::string receipt;
  int tokens = 0;
};

/// An answer with a map, as a challenge's seats carry their players' names.
struct Seat {
  void Fields(Archive& field) {
    field("userId", userId);
    field("stringProperties", stringProperties);
  }
  std::string userId;
  OrderedMap<std::string, std::string> stringProperties;
};

class Backend : public BackendTest {
 public:
  Backend() {
    server.isBare = true;
    // The handlers capture the fixture, so a field changed in the middle of a test alters the
    // server's next answer.
    server.install = [this](server::ServerBuilder& builder) {
      builder.Rpc("Echo", [](server::Call&, const std::string& text) { return text; });
      builder.Rpc("Who", [](server::Call& call) { return call.UserId(); });
      builder.Rpc("Seat", [this](server::Call&, const std::string& request) {
        heard.Add(request);
        return std::string(R"({"userId":"u1","stringProperties":{"name":"Anna"}})");
      });
      // As a server whose clock runs ahead would answer a token that is still fresh here.
      builder.Rpc("Ahead", [this](server::Call& call) {
        // Each refusal uses up one from refusals, and the first half of the condition stops the
        // count at 0. With refusals at 2, two calls are refused and the third is answered.
        if (refusals > 0 && refusals-- > 0) throw server::Unauthorized("Auth token expired");
        return call.UserId();
      });
      builder.Rpc("multiplayer_creatematch", [this](server::Call&, const std::string& request) {
        heard.Add(request);
        return createMatchAnswer;
      });
      builder.Message("JoinMatch", [](server::Call&, const Json& body) {
        return Json::Object({{"id", body["matchId"]}});
      });
      builder.Api("CreateGroup", [](server::Call&, const Json& arguments) { return arguments; });
      builder.OnConnect([this](server::Call&) { ++connections; });
    };
  }

  void SetUp() override {
    BackendTest::SetUp();
    StartGame();
    ServiceLocator::Log()->EnableLogs("Info");
  }

  static Ref<IKorvexSocket> Socket() { return Client()->Socket(); }
  static Ref<KorvexClient> ClientV2() {
    return Services::Get<IKorvexClientV2>().Cast<KorvexClient>();
  }
  // The call waits for the socket to connect, so this both names the player and holds the test
  // until a connection stands.
  std::string WhoIsOnTheSocket() { return Await(Socket()->RpcAsync("Who")).Payload; }

  int TakeErrors(std::string_view text) {
    int taken = 0;
    while (TakeError(text)) ++taken;
    return taken;
  }
  /// The socket's attempts to connect that the network kept from the server, each a warning.
  int RetriedConnects(std::string_view text) const {
    return Logged(LogSeverity::Warning).Count([&](const std::string& line) {
      return line.find("could not connect, it tries again") != std::string::npos &&
             line.find(text) != std::string::npos;
    });
  }

  List<std::string> heard;
  std::string createMatchAnswer = R"({"matchId":"m1"})";
  int connections = 0;
  int refusals = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(Backend);

TEST_P(Backend, CallsWaitForTheFirstSignIn) {
  const auto overHttp = Client()->RpcAsync("Who");
  const auto overSocket = Socket()->RpcAsync("Who");
  const auto session = Await(Client()->AuthenticateDeviceAsync("anna"));
  StepSeconds(1);
  // Authenticating only fetches a session. The client has none until UpdateSession hands it over,
  // and that is what lets the two waiting calls go.
  EXPECT_FALSE(Client()->CurrentSession());
  EXPECT_FALSE(overHttp.IsCompleted() || overSocket.IsCompleted());

  Await(Client()->UpdateSession(session));
  EXPECT_EQ(Await(overHttp).Payload, session->UserId);
  EXPECT_EQ(Await(overSocket).Payload, session->UserId);
  EXPECT_TRUE(Socket()->SocketConnected().IsCompletedSuccessfully());
  EXPECT_EQ(connections, 1);
}

TEST_P(Backend, RefreshesFiveMinutesEarlyWithoutReconnecting) {
  const auto first = SignInGame();
  int changes = 0;
  Client()->SessionChanged.Subscribe(this, [&] { ++changes; });
  // Handing the client the same tokens again is no change, so SessionChanged stays silent.
  Await(Client()->UpdateSession(net::Session::Restore(first->AuthToken, first->RefreshToken)));
  // The five minutes are 300 seconds. With 301 seconds left GetSession returns the session as it
  // is; the jump of 2 seconds below leaves 299, and the next GetSession brings one with a later
  // ExpireTime.
  Clock::SetUtcTicks(first->ExpireTime.AddSeconds(-301).Ticks());
  EXPECT_EQ(Await(Client()->GetSession()), first);
  EXPECT_EQ(changes, 0);

  Clock::Jump(TimeSpan::FromSeconds(2));
  EXPECT_GT(Await(Client()->GetSession())->ExpireTime, first->ExpireTime);
  StepSeconds(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(connections, 1);

  // Past the refresh token's life, with nobody to sign in again, a call fails with a warning.
  Clock::Jump(TimeSpan::FromDays(31));
  EXPECT_THROW(Await(Client()->RpcAsync("Who")), SessionRefreshExpiredError);
  EXPECT_THAT(Logged(LogSeverity::Warning).Last(), HasSubstr("RpcAsync(Who) needs a new sign-in"));
}

// Past the refresh token's life, calls wait for whoever hears of it, once, to sign in again.
TEST_P(Backend, CallsPastTheRefreshTokensLifeWaitForANewSignIn) {
  const auto first = SignInGame();
  int told = 0;
  // A listener here changes what the calls do: without one they fail with
  // SessionRefreshExpiredError, with one they wait for the sign-in below.
  Client()->SessionRefreshExpired.Subscribe(this, [&] { ++told; });
  Clock::Jump(TimeSpan::FromDays(31));
  const auto one = Client()->RpcAsync("Who");
  const auto two = Client()->RpcAsync("Echo", "hello");
  StepSeconds(1);
  EXPECT_FALSE(one.IsCompleted() || two.IsCompleted());
  EXPECT_EQ(told, 1);

  SignInGame();
  EXPECT_EQ(Await(one).Payload, first->UserId);
  EXPECT_EQ(Await(two).Payload, "hello");
  EXPECT_NE(Client()->CurrentSession()->AuthToken, first->AuthToken);
  EXPECT_EQ(told, 1);
  Client()->SessionRefreshExpired.Unsubscribe(this);
}

TEST_P(Backend, ASessionTheServerCallsExpiredIsReportedOnceRenewedAndTriedAgain) {
  const auto first = SignInGame();
  List<Ref<net::Session>> reports;
  Client()->SessionExpired.Subscribe(
      this, [&](const Ref<net::Session>& refused) { reports.Add(refused); });

  // Refused together, a call over HTTP and one over the socket share one report and one renewal.
  Clock::Jump(TimeSpan::FromSeconds(1));
  // One refusal for each of the two calls, so that both second tries find refusals at 0 and are
  // answered.
  refusals = 2;
  const auto one = Client()->RpcAsync("Ahead");
  const auto two = Socket()->RpcAsync("Ahead");
  EXPECT_EQ(Await(one).Payload, first->UserId);
  EXPECT_EQ(Await(two).Payload, first->UserId);
  ASSERT_EQ(reports.Count(), 1);
  EXPECT_EQ(reports[0], first);
  const auto renewed = Client()->CurrentSession();
  EXPECT_NE(renewed->AuthToken, first->AuthToken);
  EXPECT_EQ(renewed->UserId, first->UserId);

  // A renewed session that is refused again fails the call; it is not tried for ever.
  Clock::Jump(TimeSpan::FromSeconds(1));
  // The first refusal brings a renewal and a second try, and the second refusal fails the call.
  // That uses 2 of the 3, and the 1 left over proves that there was no third try.
  refusals = 3;
  EXPECT_THROW(Await(Client()->RpcAsync("Ahead")), net::ApiResponseException);
  // A refusal that the caller reads is a warning; only one that nobody handles is an error.
  const auto warned = [&] {
    return Logged(LogSeverity::Warning).Count([](const std::string& line) {
      return line.find("Ahead") != std::string::npos &&
             line.find("was refused: Auth token expired") != std::string::npos;
    });
  };
  EXPECT_EQ(warned(), 1);
  ASSERT_EQ(reports.Count(), 2);
  EXPECT_EQ(reports[1], renewed);
  EXPECT_EQ(refusals, 1);
  // So over the socket, which the client has renewed since it connected.
  refusals = 3;
  // The socket's call also uses 2 of the 3 refusals but raises no new report: reports stays at 2,
  // since the client already holds a newer session than the one refused.
  EXPECT_THROW(Await(Socket()->RpcAsync("Ahead")), net::ApiResponseException);
  EXPECT_EQ(warned(), 2);
  EXPECT_TRUE(Logged(LogSeverity::Error).All([](const std::string& line) {
    return line.find("Auth token expired") == std::string::npos;
  }));
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(reports.Count(), 2);
  // One that nobody reads is an error after all.
  refusals = 3;
  Client()->RpcAsync("Ahead").Forget();
  StepSeconds(1);
  EXPECT_TRUE(TakeError("Auth token expired"));
  Client()->SessionExpired.Unsubscribe(this);
}

// A device whose clock lags behind the server's: the server refuses the socket's connection as
// expired, and the socket connects at once with the client's renewal, reported once.
TEST_P(Backend, ASocketRefusedAsExpiredConnectsWithARenewedSession) {
  struct Lagging final : ScriptableNowProvider {
    DateTime GetUtcNow() const override { return at; }
    // Read once, when the provider is made, so Clock::Jump moves the server's time and leaves this
    // client's behind.
    DateTime at = DateTime::UtcNow();
  };
  const auto first = SignInGame();
  // This client shares the game's NakamaClient but not its clock. After the jump of 3 hours it
  // still takes first for fresh and offers it to the server, so the renewal has to come from the
  // server's refusal.
  const auto client = MakeRef<KorvexClient>(KorvexClient::Config{.NowProvider = MakeRef<Lagging>()},
                                            ClientV2()->NakamaClient());
  client->UpdateSession(first);
  int reports = 0;
  client->SessionExpired.Subscribe(this, [&] { ++reports; });
  Clock::Jump(TimeSpan::FromHours(3));
  const auto socket = MakeRef<KorvexSocket>(client, KorvexSocket::Config{});
  EXPECT_EQ(Await(socket->RpcAsync("Who")).Payload, first->UserId);
  EXPECT_EQ(reports, 1);
  EXPECT_NE(Await(client->CurrentSession())->AuthToken, first->AuthToken);
  socket->Dispose();
}

TEST_P(Backend, ALateRefreshDoesNotBringThePreviousPlayerBack) {
  SignInGame("anna");
  Clock::Jump(TimeSpan::FromHours(3));
  net::Network::Get().faults.Add({"SessionRefresh", net::FaultKind::Stall});
  // After 3 hours the session has expired, so this starts a refresh, which the stall holds open
  // while bruno signs in. Clearing the faults lets it end, and anna's renewed session must not
  // replace bruno's.
  const auto late = Client()->GetSession();
  const auto bruno = SignInGame("bruno");
  net::Network::Get().faults.Clear();
  Await(late);
  EXPECT_EQ(Client()->CurrentSession(), bruno);
}

TEST_P(Backend, RestoresTheEncipheredSessionAfterAHardReset) {
  EXPECT_FALSE(Await(Client()->RestoreSession()));
  const auto userId = SignInGame()->UserId;
  // The token is not in the plain preferences; it is kept in EncryptedStore, from which the
  // restore after the reset reads it.
  EXPECT_FALSE(SelectablePrefs::HasKey(KorvexClient::KorvexAuthToken));
  const auto oldSocket = Socket();
  Application::HardReset();
  Step();
  EXPECT_FALSE(oldSocket->IsConnected());
  EXPECT_FALSE(Client()->CurrentSession());
  EXPECT_TRUE(Await(Client()->RestoreSession()));
  EXPECT_EQ(WhoIsOnTheSocket(), userId);

  // Past the refresh token's life the stored session is dropped, which is no error.
  Clock::Jump(TimeSpan::FromDays(31));
  EXPECT_FALSE(Await(Client()->RestoreSession()));
  EXPECT_FALSE(TakeError("Session refresh expired"));
  EXPECT_FALSE(EncryptedStore().HasKey(KorvexClient::KorvexRefreshToken));
  // Dropping the stored tokens leaves the session that the client holds in memory in place.
  EXPECT_TRUE(Client()->CurrentSession());
}

// What the server or the network does to a stored session is dropped with a warning, as the start
// then signs in again; a server that fails is still an error.
TEST_P(Backend, AStoredSessionThatCannotBeRenewedIsDroppedAndOnlyAFailingServerIsAnError) {
  struct Case {
    const char* name;
    net::Fault refreshFault;
    bool tampered;
    bool error;
  };
  const Case cases[] = {
      {"refused by the server", {}, true, false},
      {"kept from it by the network", {.target = "SessionRefresh", .times = 1}, false, false},
      {"met by a failing server",
       {.target = "SessionRefresh", .times = 1, .status = 500},
       false,
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SignInGame();
    Application::HardReset();
    Step();
    if (test.tampered) {
      auto refresh = EncryptedStore().GetString(KorvexClient::KorvexRefreshToken);
      // A becomes B and anything else becomes A, so the last character surely differs from the
      // stored one and the server refuses the token.
      refresh.back() = refresh.back() == 'A' ? 'B' : 'A';
      EncryptedStore().SetString(KorvexClient::KorvexRefreshToken, refresh);
    }
    if (!test.refreshFault.target.empty()) net::Network::Get().faults.Add(test.refreshFault);
    // Warnings pile up from case to case, so each case compares with the count it started from. A
    // case logs either one warning or one error, not both.
    const auto warnings = Logged(LogSeverity::Warning).Count();
    EXPECT_FALSE(Await(Client()->RestoreSession()));
    net::Network::Get().faults.Clear();
    EXPECT_FALSE(EncryptedStore().HasKey(KorvexClient::KorvexAuthToken));
    EXPECT_EQ(TakeErrors(""), test.error ? 1 : 0);
    EXPECT_EQ(Logged(LogSeverity::Warning).Count() - warnings, test.error ? 0 : 1);
  }
}

TEST_P(Backend, AServerThatRestartsWhereItsPortIsTakenIsStillReachedThere) {
  if (GetParam() == TransportKind::Direct) GTEST_SKIP() << "The built-in transport has no port";
  const auto userId = SignInGame()->UserId;
  const int port = net::Network::Get().ServerUrl().port;
  server.Stop();
  // Another test's connection takes the port from the system while the server is down.
  const int holder = socket(AF_INET, SOCK_STREAM, 0);
  // A failed ASSERT returns from the test at once, and the guard closes the socket then too.
  const ScopeGuard closeHolder([holder] { close(holder); });
  // The server's closed connections may still stand on the port for a while.
  const int reuse = 1;
  setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // On Linux two sockets with SO_REUSEADDR may share a port as long as neither listens, so
  // listening is what really takes it.
  ASSERT_EQ(listen(holder, 1), 0);

  server.Start();
  EXPECT_EQ(Await(Client()->RpcAsync("Who")).Payload, userId);
  EXPECT_EQ(WhoIsOnTheSocket(), userId);
}

TEST_P(Backend, TheSocketComesBackAfterAServerRestart) {
  const auto userId = SignInGame()->UserId;
  List<int> codes;
  Socket()->ReceivedNotification.Subscribe(this, [&](const auto& heard) { codes.Add(heard.Code); });
  // An exception from a listener is logged as an error and must not keep the socket from
  // reconnecting.
  Socket()->Closed.Subscribe(this, [] { throw Error("A careless listener"); });
  server.Stop();
  // One try at once and one after each full second make 4 in 3.5 seconds.
  StepSeconds(3.5);
  EXPECT_TRUE(TakeError("A careless listener"));
  // A server down is the network's fault, not the game's: it is a warning, tried again.
  EXPECT_EQ(RetriedConnects(""), 4) << "one attempt a second";
  EXPECT_EQ(TakeErrors("ConnectionError"), 0);
  EXPECT_FALSE(Socket()->SocketConnected().IsCompleted());
  const auto waiting = Socket()->RpcAsync("Who");

  server.Start();
  EXPECT_EQ(Await(waiting).Payload, userId);
  server.Run({}, [&](server::Call& call) { server::Notify(call, userId, {.code = 5}); });
  Step();
  // The quick notifications, told again to a socket that opens, and then the news.
  EXPECT_THAT(codes, ElementsAre(12000, 5));
}

TEST_P(Backend, TheSocketComesBackAfterItsTokenExpiredDuringAnOutage) {
  const auto first = SignInGame();
  net::Network::Get().SetOffline(true);
  StepSeconds(0.5);
  // The jump makes the session expire while the network is away, so it is no longer good for
  // reconnecting, and the client ends with another session than first.
  Clock::Jump(TimeSpan::FromHours(3));
  StepSeconds(1.5);
  EXPECT_GE(RetriedConnects(""), 2);
  net::Network::Get().SetOffline(false);
  EXPECT_EQ(WhoIsOnTheSocket(), first->UserId);
  EXPECT_NE(Client()->CurrentSession(), first);
}

// The game puts its socket away as it ends or starts again in place: what still waits for the
// socket to connect ends with the run, logged as no error, whoever logs it.
TEST_P(Backend, WhatWaitsForTheSocketThatARestartPutsAwayEndsWithNoError) {
  SignInGame();
  net::Network::Get().SetOffline(true);
  const auto socket = MakeRef<KorvexSocket>(ClientV2(), KorvexSocket::Config{});
  ErrorPtr ended;
  // Two callers wait on a socket that cannot connect: this one logs whatever it gets, and the RPC
  // below is cancelled. Logging the caught error shows that LogException itself leaves no error
  // behind for a disposed socket.
  socket->GetSocket()
      .Catch(kNoOwner,
             [&](const ErrorPtr& error) {
               ended = error;
               LogException(error);
             })
      .Forget();
  const auto call = socket->RpcAsync("Who");
  StepSeconds(1);
  socket->Dispose();
  StepSeconds(0.5);
  EXPECT_EQ(ended.ToString(), "CancelledError: The socket has been disposed");
  EXPECT_TRUE(call.IsCancelled());
  EXPECT_FALSE(TakeError("The socket has been disposed"));
  net::Network::Get().SetOffline(false);
}

TEST_P(Backend, AConnectThatEndsUnconnectedIsTriedAgain) {
  Socket()->Connected.Subscribe(this, [this] {
    // The first connection is closed as soon as it is reported. The count is 2 at the second, so
    // that one stays, which gives one warning and two connections.
    if (connections == 1) Services::Get<IKorvexSocketV2>()->NakamaSocket()->Close();
  });
  SignInGame();
  EXPECT_EQ(RetriedConnects("Connection failed: closed by user"), 1);
  EXPECT_EQ(connections, 2);
}

TEST_P(Backend, TheSocketFollowsAnotherPlayer) {
  SignInGame("anna");
  const auto bruno = SignInGame("bruno");
  EXPECT_EQ(WhoIsOnTheSocket(), bruno->UserId);
  // Tries come a second apart, so two seconds would show a surplus reconnect. Two connections are
  // right, one for each player.
  StepSeconds(2);
  EXPECT_EQ(connections, 2);
}

TEST_P(Backend, ALimitedPolicyGivesUp) {
  SignInGame();
  // The 3 in the policy below shows as three warnings. After the last the socket gives up, and the
  // call that waited for it fails instead of waiting on.
  net::Network::Get().faults.Add({"Connect"});
  const auto socket = MakeRef<KorvexSocket>(
      ClientV2(), KorvexSocket::Config{.RetryPolicy = MakeRef<ConstantDelayRetryPolicy>(10, 3)});
  EXPECT_THAT([&] { Await(socket->UpdateStatusAsync("here")); },
              ThrowsMessage<Error>(HasSubstr("Connection failed: stopped retrying")));
  EXPECT_EQ(RetriedConnects("Arranged failure"), 3);
  EXPECT_TRUE(TakeError("Generic Error while calling Api: UpdateStatusAsync"));
  EXPECT_TRUE(TakeError("stopped retrying"));
}

// What the game cuts off as it ends or restarts is not a connection error; the same cut during play
// is.
TEST_P(Backend, AStatusUpdateThatTheGameCutsOffIsNoError) {
  SignInGame();
  // The answer is lost, so the update is still open when the cut comes.
  net::Network::Get().faults.Add({"UpdateStatus", net::FaultKind::LoseAnswer});
  const ScopeGuard stayOpen([] { Application::CancelQuit(); });
  enum class Cut { InPlay, ByQuitting, ByAHardReset };
  for (const Cut cut : {Cut::InPlay, Cut::ByQuitting, Cut::ByAHardReset}) {
    SCOPED_TRACE(static_cast<int>(cut));
    const auto update = Socket()->UpdateStatusAsync("playing");
    Step();
    if (cut == Cut::ByQuitting) Application::Quit();
    if (cut == Cut::ByAHardReset) {
      Application::HardReset();
    } else {
      Services::Get<IKorvexSocketV2>()->NakamaSocket()->Close();
    }
    Step();
    // The caller gets the ConnectionError in all three cases; only what is logged differs.
    EXPECT_THROW(Await(update), net::ConnectionError);
    const int errors = cut == Cut::InPlay ? 1 : 0;
    EXPECT_EQ(TakeErrors("Connection Error while calling Api: UpdateStatusAsync"), errors);
    EXPECT_EQ(TakeErrors("The socket was closed"), errors);
    Application::CancelQuit();
    // This waits out the reconnect before the next round. A hard reset leaves the client without a
    // session, so a call would then wait for a sign-in; that round is left out here and comes
    // last.
    if (cut != Cut::ByAHardReset) WhoIsOnTheSocket();
  }
}

TEST_P(Backend, TypedCallsCarryRecordsAndLogNoSecrets) {
  SignInGame();
  List<std::string> events;
  Client()->OnBeforeRpc.Subscribe(this,
                                  [&](IKorvexClient&, const auto& id) { events.Add("+" + id); });
  Client()->OnAfterRpc.Subscribe(this,
                                 [&](IKorvexClient&, const auto& id) { events.Add("-" + id); });
  const Purchase purchase{{}, "s3cret", 42};

  EXPECT_EQ(Await(Client()->RpcAsync<Purchase>("Echo", purchase)).receipt, "s3cret");
  EXPECT_EQ(Await(Socket()->RpcAsync<Purchase>("Echo", purchase)).receipt, "s3cret");
  EXPECT_EQ(Await(TypedRpcAsync<Json>(Client(), "Echo", purchase)).ToString(),
            R"({"userId":"","appVersion":"","bundleID":"","receipt":"s3cret","tokens":42})");
  Await(Client()->RpcAsync("Echo", purchase));
  // A typed call without a request sends {}, which Echo returns as an empty object.
  EXPECT_EQ(Await(Client()->RpcAsync<Json>("Echo")), Json::Object());
  EXPECT_EQ(Await(Socket()->RpcAsync<Json>("Echo")), Json::Object());
  EXPECT_EQ(Await(Client()->RpcAsync("Echo")).Payload, "");
  EXPECT_THROW(Await(Client()->RpcAsync<Purchase>("Gone", purchase)), net::ApiResponseException);

  // Only the client's RpcAsync with both an answer type and a request raises these events here:
  // the first Echo and Gone. Gone has no -Gone, as OnAfterRpc is not raised for a call that fails.
  EXPECT_THAT(events, ElementsAre("+Echo", "-Echo", "+Gone"));
  const auto log = Join("\n", Logged(LogSeverity::Info).Concat(Logged(LogSeverity::Warning)));
  EXPECT_THAT(log, HasSubstr(R"("receipt":"<redacted>","tokens":42)"));
  EXPECT_THAT(log, Not(HasSubstr("s3cret")));
  // The refusal that the caller reads is a warning, and it too keeps the secret.
  EXPECT_EQ(Logged(LogSeverity::Warning).Count([](const std::string& line) {
    return line.find("RpcAsync(Gone)") != std::string::npos;
  }),
            1);
}

TEST_P(Backend, ATypedCallReadsTheAnswersMapsAndSendsTheRequestAsBefore) {
  SignInGame();
  Seat seat{.userId = "u1", .stringProperties = {{"name", "Bruno"}}};
  EXPECT_EQ(Await(Client()->RpcAsync<Seat>("Seat", seat)).stringProperties.GetOr("name", ""),
            "Anna");
  EXPECT_EQ(Await(Client()->RpcAsync<Seat>("Seat")).stringProperties.Count(), 1);
  EXPECT_EQ(Await(Socket()->RpcAsync<Seat>("Seat", seat)).stringProperties.GetOr("name", ""),
            "Anna");
  EXPECT_EQ(Await(Socket()->RpcAsync<Seat>("Seat")).stringProperties.Count(), 1);
  // The request leaves out seat's map, so Bruno is not sent, while the Anna of the answers is
  // read.
  const auto request = R"({"userId":"u1"})";
  EXPECT_THAT(heard, ElementsAre(request, "{}", request, "{}"));
}

TEST_P(Backend, AnAnswerIsReadForTheLogOnlyWhenItsLineIsKept) {
  SignInGame();
  const Purchase purchase{{}, "s3cret", 42};
  const auto call = [&] {
    Await(Client()->RpcAsync<Purchase>("Echo", purchase));
    Await(TypedRpcAsync<Json>(Client(), "Echo", purchase));
  };
  const auto answers = [](const List<std::string>& lines) {
    return lines.Where([](const std::string& line) { return Contains(line, " RECV: "); });
  };
  call();
  const auto logged = answers(Logged(LogSeverity::Info));
  ASSERT_EQ(logged.Count(), 2);
  for (const auto& line : logged) EXPECT_THAT(line, HasSubstr(R"("receipt":"<redacted>")"));

  // At the game's usual level nobody keeps it; nor does a handler that keeps warnings alone.
  ServiceLocator::Log()->SetCurrentLogLevel("Error");
  EXPECT_FALSE(IsLogged(LogSeverity::Info));
  List<std::string> handed;
  const LogHandler earlier =
      SetLogHandler([&](const LogEntry& entry) { handed.Add(entry.message); });
  SetLogFilter([](LogSeverity severity) { return severity >= LogSeverity::Warning; });
  // The handler writes to handed. Declared after it, the guard runs first on the way out, so the
  // earlier handler is back before the list is gone.
  const ScopeGuard restore([&] { SetLogHandler(earlier); });
  EXPECT_FALSE(IsLogged(LogSeverity::Info));
  EXPECT_TRUE(IsLogged(LogSeverity::Warning));
  call();
  EXPECT_THAT(answers(handed), ElementsAre());
}

TEST_P(Backend, SeldomUsedOperationsTakeTheirDefaultsFromTheTable) {
  SignInGame();
  // CreateGroup returns its arguments, so the answer shows what was sent: given just a name, the
  // call adds a description, open as true and maxCount as 100. For name there is no default, and
  // leaving it out is an ArgumentError.
  const auto create = [&](const Json& given) {
    return Await(Client()->InvokeAsync("CreateGroupAsync", given));
  };
  EXPECT_EQ(create(Json::Object({{"name", "Osteria"}})).ToString(),
            R"({"name":"Osteria","description":"","open":true,"maxCount":100})");
  EXPECT_THROW(create(Json::Object()), ArgumentError);
  EXPECT_THROW(create(Json::Object({{"name", ""}, {"colour", 1}})), ArgumentError);
}

TEST_P(Backend, CreatesAMatchByACallAndJoinsIt) {
  SignInGame();
  // The id passes through two steps: the RPC answers with matchId m1, and JoinMatch returns the
  // matchId it was sent as id.
  const CreateMatchRequest request{.authoritative = true, .invitedPlayers = {"b"}};
  EXPECT_EQ(Await(Socket()->CreateMatchAsync(request)).Id, "m1");
  EXPECT_THAT(heard,
              ElementsAre(R"({"authoritative":true,"inviteOnly":false,"invitedPlayers":["b"]})"));

  // Without a matchId in the answer there is nothing to join, so the call fails.
  createMatchAnswer = "{}";
  EXPECT_THROW(Await(Socket()->CreateMatchAsync(request)), InvalidOperationError);
  EXPECT_TRUE(TakeError("Generic Error while calling Api: CreateAuthoritativeMatch"));
  EXPECT_TRUE(TakeError("Could not create match"));
}

}  // namespace
}  // namespace tresk::backend
