/*
 * Runs HTTP requests over loopback to check that the main loop neither loads the HTTP library
 * itself nor is woken while a request merely waits. LateServer answers from its own thread, and
 * only when told. SlowServer brings a request that far, lets the connection settle, and from then
 * on counts the calls of the clock's waker in loopWakes. Its tests first tick without expecting a
 * wake, then stop ticking and wait for one, and tick again only to collect the result. These tests
 * run by the real clock, so their limits are real seconds.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/runtime.h"
#include "platform/net/network.h"
#include "platform/net/transport/http_pool.h"
#include "support/runtime_test.h"

namespace tresk::net {
namespace {

using namespace std::chrono_literals;

class HttpLibrary : public RuntimeTest {
 public:
  // RTLD_NOLOAD finds the library only if it is already in the process, so asking does not load
  // it.
  static bool Loaded() { return dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD) != nullptr; }
};

// The HTTP library and the many that it brings take a frame's worth of time to load: the first
// request has them loaded off the main thread, and goes once they are there.
TEST_F(HttpLibrary, TheFirstRequestLoadsItOffTheMainThread) {
  if (Loaded()) GTEST_SKIP() << "another test of this program loaded it";
  HttpPool pool;
  const auto exchange = std::make_shared<Exchange>();
  exchange->request.url = "http://127.0.0.1:9/";
  // With background work held back, the library cannot arrive meanwhile: if it were loaded after
  // the poll, the main thread would have done it.
  Background::Hold();
  pool.Start(exchange);
  pool.Poll();
  EXPECT_FALSE(Loaded());
  // The request counts as under way although it has not been sent yet.
  EXPECT_FALSE(pool.IsIdle());

  Background::Release();
  Background::WaitUntilIdle();
  // The library is there now, and this poll lets the waiting request go.
  pool.Poll();
  EXPECT_TRUE(Loaded());
  // No answer yet or a network error will do; only an answer without an error fails here, as the
  // address is not meant to have a server.
  EXPECT_FALSE(exchange->response && exchange->response->networkError.empty());
}

// Atomic because the wakes come from another thread while the test's own thread sleeps.
std::atomic<int> loopWakes;
void CountWake() { ++loopWakes; }

/// A server on loopback that takes one request, and answers it once it is told to, if ever.
class LateServer {
 public:
  LateServer() {
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the system picks a free one, which getsockname reads back; runs
    // side by side do not collide.
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    // Started last, when the socket listens and the port is known.
    thread_ = std::thread([this] { Serve(); });
  }

  ~LateServer() {
    // The order matters: this frees a thread that waits to be told, the shutdown frees one still
    // waiting in accept, and the socket is closed only after the join, when the thread no longer
    // uses it.
    Answer(false);
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }

  std::string Url() const { return Format("http://127.0.0.1:{0}/late", port_); }
  bool HasRequest() const { return received_; }

  void Answer(bool answered = true) {
    // Set under the lock, so the change cannot slip in between the server's check and its wait and
    // be missed.
    const std::scoped_lock lock(mutex_);
    told_ = true;
    answered_ = answered;
    tell_.notify_one();
  }

 private:
  void Serve() {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    std::string request;
    char chunk[1024];
    // The request may arrive in pieces; the blank line ends its headers, and it has no body to
    // wait for.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t count = recv(client, chunk, sizeof chunk, 0);
      if (count <= 0) break;
      request.append(chunk, static_cast<size_t>(count));
    }
    received_ = true;
    std::unique_lock lock(mutex_);
    tell_.wait(lock, [this] { return told_; });
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nlate";
    // MSG_NOSIGNAL turns a client that has already left into a plain error, where SIGPIPE would
    // end the test program.
    if (answered_) send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    close(client);
  }

  const int listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port_ = 0;
  std::atomic<bool> received_ = false;
  std::mutex mutex_;
  std::condition_variable tell_;
  bool told_ = false;
  bool answered_ = false;
  std::thread thread_;
};

/// A real-time game whose request has reached a server that is slow to answer it.
class SlowServer : public testing::Test {
 public:
  SlowServer() { loopWakes = 0; }
  // Runs before the members are destroyed, so the runtime goes down with no waker set.
  ~SlowServer() override { Clock::SetWaker(nullptr); }

  Task<HttpResponse> SendAndWatch(double timeoutSeconds) {
    auto response = SendHttp({.url = server.Url(), .timeoutSeconds = timeoutSeconds});
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The request moves on only as the clock ticks, so the wait has to tick too; the deadline
    // keeps a failure from hanging.
    while (!server.HasRequest() && std::chrono::steady_clock::now() < deadline) {
      Clock::Tick(1.0 / 60);
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(server.HasRequest());
    // What the request's connection had to do once it was sent, and the timers that its opening
    // set, are done with before the loop is watched.
    for (int frame = 0; frame < 30; ++frame) {
      Clock::Tick(1.0 / 60);
      std::this_thread::sleep_for(10ms);
    }
    Clock::SetWaker(CountWake);
    loopWakes = 0;
    return response;
  }

  static void Frames() {
    // All at once, without sleeping: half a second of game time passes in almost no real time.
    for (int frame = 0; frame < 30; ++frame) Clock::Tick(1.0 / 60);
  }

  /// Nothing is polled meanwhile: only the network's own watch can wake the loop.
  static bool SleepUntilWoken(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (loopWakes == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    return loopWakes > 0;
  }

  static HttpResponse Await(const Task<HttpResponse>& task) {
    for (int frame = 0; frame < 600 && !task.IsCompleted(); ++frame) {
      Clock::Tick(1.0 / 60);
      std::this_thread::sleep_for(1ms);
    }
    return task.IsCompleted() ? task.Result() : HttpResponse{.networkError = "never answered"};
  }

  Runtime runtime{{.stepped = false, .seed = 1}};
  // Declared after the runtime and so destroyed before it: the server's thread has ended when the
  // runtime goes.
  LateServer server;
};

TEST_F(SlowServer, LetsTheLoopSleepUntilTheAnswerComes) {
  const auto response = SendAndWatch(30);
  Frames();
  EXPECT_EQ(loopWakes, 0) << "frames while the request waited for its answer woke the loop";

  server.Answer();
  EXPECT_TRUE(SleepUntilWoken(10s)) << "the answer did not wake the sleeping loop";
  const auto answer = Await(response);
  EXPECT_EQ(answer.status, 200) << answer.networkError;
  EXPECT_EQ(answer.body, "late");
}

TEST_F(SlowServer, WakesTheSleepingLoopWhenTheRequestsTimeIsUp) {
  // Taken before the request is sent, so the time measured is never shorter than the request's
  // own.
  const auto sent = std::chrono::steady_clock::now();
  const auto response = SendAndWatch(1);
  Frames();
  EXPECT_EQ(loopWakes, 0) << "frames while the request waited for its answer woke the loop";

  EXPECT_TRUE(SleepUntilWoken(10s)) << "the request's time-out did not wake the sleeping loop";
  EXPECT_GE(std::chrono::steady_clock::now() - sent, 1s);
  // Settling takes at least 0.3 s of the one second, and the loop sleeps through the rest; the
  // wake may come up to 0.25 s late.
  EXPECT_LT(std::chrono::steady_clock::now() - sent, 1.25s);
  EXPECT_EQ(Await(response).networkError, "Request timeout");
}

}  // namespace
}  // namespace tresk::net
