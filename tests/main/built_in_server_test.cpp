/*
 * Checks that the built-in server is created on first use: the fixture supplies a starter that
 * counts its calls, and the tests compare that count after ticks, requests and explicit starts.
 */
#include "main/built_in_server.h"

#include "platform/base/files.h"
#include "server/features.h"
#include "support/runtime_test.h"

namespace tresk {
namespace {

class LateServer : public RuntimeTest {
 public:
  BuiltInServer::Starter Counted(bool starts) {
    // The lambda captures the fixture, so it must not be called after the fixture is gone; a null
    // result stands for a failed start.
    return [this, starts]() -> std::shared_ptr<server::Server> {
      ++starts_;
      if (!starts) return nullptr;
      CreateDirectories(directory_.Path("config"));
      return std::make_shared<server::Server>(
          server::Server::Options{directory_.Path("data"), directory_.Path("config")},
          [](server::ServerBuilder& builder) { server::InstallSignIn(builder); });
    };
  }

  int starts_ = 0;
  TemporaryDirectory directory_;
};

TEST_F(LateServer, StartsWhenFirstAskedAndNotForItsTimers) {
  BuiltInServer server(Counted(true));
  server.Tick();
  EXPECT_EQ(starts_, 0);
  EXPECT_FALSE(FileExists(directory_.Path("data")));

  // Even an unknown path needs a running server, so this request takes starts_ from 0 to 1 and the
  // later Start and Tick leave it there.
  EXPECT_FALSE(server.Handle({.method = "GET", .url = "/nowhere"}).IsNetworkError());
  EXPECT_TRUE(server.Start());
  server.Tick();
  EXPECT_EQ(starts_, 1);
}

TEST_F(LateServer, OneThatCannotStartIsTriedOnceAndIsUnreachable) {
  BuiltInServer server(Counted(false));
  EXPECT_TRUE(server.Handle({.method = "GET", .url = "/nowhere"}).IsNetworkError());
  bool closed = false;
  // Handle has used up the single attempt, so the connection is closed before Accept returns.
  server.Accept([](std::string) {}, [&] { closed = true; });
  EXPECT_TRUE(closed);
  EXPECT_FALSE(server.Start());
  EXPECT_EQ(starts_, 1);
}

}  // namespace
}  // namespace tresk
