#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/base/runtime.h"
#include "platform/net/network.h"
#include "platform/net/socket.h"
#include "platform/net/transport/web_socket_pool.h"
#include "support/journey/server_process.h"

namespace tresk::server {
namespace {

using Time = ServerProcess::Time;

/// The program itself, and a client whose time is stepped or real along with the program's.
struct Deployment {
  explicit Deployment(Time time)
      : runtime({.stepped = time == Time::Stepped, .seed = 1}), process(time) {
    const auto url = Url::Parse(process.Address());
    client =
        MakeRef<net::Client>(net::Client::Options{url.scheme, url.host, url.port, "hollowPass"});
  }

  template <class T>
  static T Await(const Task<T>& task) {
    while (!task.IsCompleted()) Clock::Tick(1.0 / 60);
    return task.Result();
  }

  Task<Ref<net::Session>> SignIn(const std::string& deviceId, bool create = true) const {
    return client->AuthenticateAsync("Device", Json::Object({{"id", deviceId}}), deviceId, create,
                                     {});
  }

  Runtime runtime;
  ServerProcess process;
  Ref<net::Client> client;
};

TEST(ServerProgram, ServesCallsAndPushesOnRealTime) {
  Deployment game(Time::Real);
  const auto session = game.Await(game.SignIn("anna"));
  const auto socket = game.client->CreateSocket();
  List<int> codes;
  socket->ReceivedNotification.Subscribe(socket, [&](const auto& push) { codes.Add(push.Code); });
  game.Await(socket->ConnectAsync(session));
  game.Await(game.client->RpcAsync(session, "SetDeviceAuthed", R"({"deviceId":"phone"})"));
  EXPECT_THAT(codes, testing::Contains(99999));

  game.process.Kill();
  EXPECT_THROW(game.Await(socket->RpcAsync("SetDeviceAuthed")), net::ConnectionError);
  EXPECT_FALSE(socket->IsConnected());
}

std::atomic<int> loopWakes;
void CountWake() { ++loopWakes; }

TEST(ServerProgram, AnOpenSocketLetsTheLoopSleepUntilItsServerSpeaks) {
  Deployment game(Time::Real);
  const auto session = game.Await(game.SignIn("anna"));
  const auto socket = game.client->CreateSocket();
  game.Await(socket->ConnectAsync(session));
  Clock::SetWaker(CountWake);
  const auto frames = [] {
    for (int frame = 0; frame < 30; ++frame) Clock::Tick(1.0 / 60);
  };
  // Whatever the server says after the connection opened is read before the loop is watched.
  for (int frame = 0; frame < 30; ++frame) {
    Clock::Tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  loopWakes = 0;
  frames();
  EXPECT_EQ(loopWakes, 0) << "frames with nothing coming on the socket woke the loop";

  // Nothing more is polled: only the socket's news can wake the loop now.
  game.process.Kill();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (loopWakes == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(loopWakes, 0) << "the server's hanging up did not wake the sleeping loop";
  frames();
  EXPECT_FALSE(socket->IsConnected());
  Clock::SetWaker(nullptr);
}

// A request held back on its way is answered by nothing but its time limit.
TEST(ServerProgram, ASocketRequestsTimeLimitWakesTheSleepingLoopOnTime) {
  Deployment game(Time::Real);
  const auto session = game.Await(game.SignIn("anna"));
  const auto socket = game.client->CreateSocket();
  game.Await(socket->ConnectAsync(session));
  for (int frame = 0; frame < 30; ++frame) {
    Clock::Tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  game.client->Timeout = 1;
  net::Network::Get().faults.Add({"Count", net::FaultKind::Stall});
  Clock::SetWaker(CountWake);
  loopWakes = 0;
  const auto sent = std::chrono::steady_clock::now();
  const auto call = socket->RpcAsync("Count");
  for (int frame = 0; frame < 30; ++frame) Clock::Tick(1.0 / 60);
  EXPECT_EQ(loopWakes, 0) << "frames with nothing coming on the socket woke the loop";

  // Each wake has a frame, as a window's has.
  const auto deadline = sent + std::chrono::seconds(10);
  while (!call.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
    if (loopWakes.exchange(0) > 0) Clock::Tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto took = std::chrono::steady_clock::now() - sent;
  ASSERT_TRUE(call.IsCompleted()) << "the request's time limit did not wake the sleeping loop";
  EXPECT_TRUE(call.IsFaulted());
  EXPECT_GE(took, std::chrono::seconds(1));
  EXPECT_LT(took, std::chrono::milliseconds(1250));
  Clock::SetWaker(nullptr);
}

TEST(ServerProgram, TakesItsClockFromItsClientsWhenStepped) {
  Deployment game(Time::Stepped);
  Clock::Jump(TimeSpan::FromDays(400));
  const auto health = game.Await(net::SendHttp({.url = game.process.Address() + "/v1/health"}));
  EXPECT_EQ(health.headers.Get("Date"), DateTime::UtcNow().ToString("R"));

  // Another player whose clock is behind leaves the server's where the furthest one put it.
  const DateTime ahead = DateTime::UtcNow();
  Clock::SetUtcTicks((ahead - TimeSpan::FromDays(3)).Ticks());
  const auto behind = game.Await(net::SendHttp({.url = game.process.Address() + "/v1/health"}));
  const DateTime served = DateTime::Parse(behind.headers.Get("Date"), DateStyle::AssumeUniversal);
  EXPECT_GE(served, ahead - TimeSpan::FromSeconds(1));
  EXPECT_LT(served, ahead + TimeSpan::FromMinutes(1));
}

/// Sends what is waiting on `sockets`, and a sync marker at `ticks` behind it, and reads until the
/// servers have answered the marker.
void RoundTrip(net::WebSocketPool& sockets, int64_t ticks, const std::string& words = {}) {
  sockets.StartRoundTrip(ToText(ticks) + words);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!sockets.IsRoundTripOver() && std::chrono::steady_clock::now() < deadline) {
    sockets.Poll();
    sockets.Wait(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(sockets.IsRoundTripOver());
}

/// A socket of `deviceId`'s, signed in by its first message.
std::shared_ptr<net::Link> OpenSignedIn(Deployment& game, net::WebSocketPool& sockets,
                                        const std::string& deviceId) {
  const auto session = game.Await(game.SignIn(deviceId));
  const auto link = std::make_shared<net::Link>();
  link->url = Url::Parse(game.process.Address() + "/v1/socket");
  sockets.Open(link, false);
  const auto hello = Json::Object({{"token", session->AuthToken}, {"appearOnline", true}});
  link->outgoing.push_back(
      Json::Object({{"type", "Hello"}, {"body", hello}, {"cid", 1}}).ToString());
  return link;
}

// While a stepped client's socket is the only one, the answer to its sync marker says until when
// the server has nothing to say of its own: its next timer that has anything to do. With several,
// it says so only once the client of each has said that it is told whenever another sends
// something.
TEST(ServerProgram, TellsItsOnlySteppedSocketUntilWhenItIsQuiet) {
  Deployment game(Time::Stepped);
  Clock::Jump(TimeSpan::FromDays(400));
  net::WebSocketPool anna;
  const auto link = OpenSignedIn(game, anna, "anna");
  EXPECT_FALSE(anna.QuietUntil()) << "before the server has said anything";
  const int64_t now = Clock::UtcTicks();
  const int64_t tick = TimeSpan::FromMilliseconds(100).Ticks();
  RoundTrip(anna, now);
  ASSERT_FALSE(link->incoming.empty()) << "the answer to the greeting";
  const auto quiet = anna.QuietUntil();
  ASSERT_TRUE(quiet);
  // The online tables' timers, every tenth of a second, have no ticket, match, challenge or
  // listing to look at: the soonest of the others holds.
  EXPECT_GT(*quiet, now + tick);
  link->outgoing.push_back("{}");
  EXPECT_FALSE(anna.QuietUntil()) << "with a message to send";
  link->outgoing.clear();
  // A ticket gives the matchmaker work at its next tick.
  const auto ticket = Json::Object({{"query", "*"},
                                    {"minCount", 2},
                                    {"maxCount", 2},
                                    {"stringProperties", Json::Object()},
                                    {"numericProperties", Json::Object()}});
  link->outgoing.push_back(
      Json::Object({{"type", "AddMatchmaker"}, {"body", ticket}, {"cid", 2}}).ToString());
  RoundTrip(anna, now);
  ASSERT_TRUE(anna.QuietUntil());
  EXPECT_LE(*anna.QuietUntil(), now + tick) << "with a ticket waiting";

  // Another player could make the server speak to anna at any moment.
  net::WebSocketPool bruno;
  OpenSignedIn(game, bruno, "bruno");
  RoundTrip(bruno, now);
  EXPECT_FALSE(bruno.QuietUntil());
  RoundTrip(anna, now);
  EXPECT_FALSE(anna.QuietUntil());
  RoundTrip(anna, now, " told");
  EXPECT_FALSE(anna.QuietUntil()) << "while bruno's client has not said that it is told";
  RoundTrip(bruno, now, " told");
  EXPECT_TRUE(bruno.QuietUntil());
  RoundTrip(anna, now, " told");
  EXPECT_TRUE(anna.QuietUntil());
}

// Signing up writes an account and then its credential, under a user name that is unique: half of
// it would make the second try fail.
TEST(ServerProgram, KilledAtAnyInstantKeepsWhatItAnsweredAndNoHalves) {
  Deployment game(Time::Stepped);
  List<std::string> answered;
  for (int round = 0; round < 5; ++round) {
    const std::chrono::microseconds delay(Random::Shared().Next(40'000));
    std::jthread killer([&] {
      std::this_thread::sleep_for(delay);
      game.process.Kill();
    });
    const auto nextDevice = [&] { return Format("device-{0}", answered.Count()); };
    EXPECT_THROW(for (;;) answered.Add(game.Await(game.SignIn(nextDevice()))->UserId),
                 net::ConnectionError);
    killer.join();
    game.process.Start();
    answered.Add(game.Await(game.SignIn(nextDevice()))->UserId);
  }
  for (int i = 0; i < answered.Count(); ++i) {
    EXPECT_EQ(game.Await(game.SignIn(Format("device-{0}", i), false))->UserId, answered[i]);
  }
}

/// Opens a WebSocket, sends `markers` sync markers, each of which the server answers, and resets
/// the connection `pause` later. Whether the server took the socket.
bool SendAndReset(int port, int markers, std::chrono::microseconds pause) {
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string upgrade =
        "GET /v1/socket HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
        "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
        "Sec-WebSocket-Version: 13\r\n\r\n";
    send(descriptor, upgrade.data(), upgrade.size(), MSG_NOSIGNAL);
    char chunk[1024];
    while (answer.find("\r\n\r\n") == std::string::npos) {
      const ssize_t count = recv(descriptor, chunk, sizeof chunk, 0);
      if (count <= 0) break;
      answer.append(chunk, static_cast<size_t>(count));
    }
    const std::string marker = "sync 0";
    std::string frames;
    for (int i = 0; i < markers; ++i) {
      // A masked text frame, whose mask of zeros leaves the text as it is.
      frames += {static_cast<char>(0x81), static_cast<char>(0x80 | marker.size())};
      frames += std::string(4, '\0') + marker;
    }
    send(descriptor, frames.data(), frames.size(), MSG_NOSIGNAL);
    std::this_thread::sleep_for(pause);
    const linger reset{.l_onoff = 1, .l_linger = 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  }
  close(descriptor);
  return answer.starts_with("HTTP/1.1 101");
}

// The connection's thread writes the server's answers while the server's thread hears that the
// client has gone, and the last of the two to let go of the connection ends it. Each client resets
// its sockets a little later than the last, across the moment when both are at it.
TEST(ServerProgram, OutlivesSocketsResetWhileItsAnswersGoOut) {
  Deployment game(Time::Real);
  const int port = Url::Parse(game.process.Address()).port;
  std::atomic<int> taken = 0;
  {
    std::vector<std::jthread> clients;
    for (int client = 0; client < 8; ++client) {
      clients.emplace_back([&, client] {
        for (int round = 0; round < 500; ++round) {
          const std::chrono::microseconds pause((round * 37 + client * 11) % 300);
          taken += SendAndReset(port, 1 + round % 3, pause);
        }
      });
    }
  }
  EXPECT_EQ(taken, 8 * 500);
  const auto health = game.Await(net::SendHttp({.url = game.process.Address() + "/v1/health"}));
  EXPECT_EQ(health.status, 200);
}

TEST(ServerProgram, RefusesToStartWithABadConfiguration) {
  ServerProcess process;
  process.WriteConfig("hats.json", "{\n  \"type\" \"hats\"\n}");
  EXPECT_THAT([&] { process.Start(); },
              testing::ThrowsMessage<Error>(testing::ContainsRegex("hats.json: .* line 2")));
}

}  // namespace
}  // namespace tresk::server
