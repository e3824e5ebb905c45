#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "platform/base/files.h"
#include "server/core/server.h"

namespace tresk {

namespace server {
class Listener;
}

/// The configuration that comes with the program, read once for the whole test program. Nothing
/// changes it, so each test's servers start from the same objects as the first test's did.
const std::shared_ptr<const server::ConfigStore>& ShippedConfig();

enum class TransportKind { Direct, Wire };
void PrintTo(TransportKind kind, std::ostream* out);

/// The real server, with all its features, as the game server of this test's `Network`. Over the
/// wire it listens on a free port of this machine, and still runs on the test's thread and clock;
/// a restart keeps its address as the game sees it.
class TestServer {
 public:
  explicit TestServer(TransportKind transport = TransportKind::Direct);
  ~TestServer();

  /// Starts it, or starts it again with the data that it had.
  void Start();
  /// As if its process had been killed.
  void Stop();
  bool IsRunning() const { return server_ != nullptr; }

  /// Stops it and keeps a copy of its data, which `RestoreData` puts back (stopped too): a test
  /// can then try one call from the same moment many times.
  void KeepData();
  void RestoreData();

  /// Over the wire, lets it do at once what it can, as a step's round trips do, but without a step.
  void Poll();
  /// Writes a configuration file that overrides the standard ones from the next start on.
  void WriteConfig(const std::string& fileName, std::string_view text);
  /// Runs `step` on the server as a call by that player: to arrange, or to look behind the scenes.
  void Run(const std::string& userId, const server::Call::Step& step);
  /// The server itself, for a test that speaks to it as no client of ours would.
  server::Server& Core() const;

  /// Calls that only this test needs, installed at each start.
  std::function<void(server::ServerBuilder&)> install;
  /// Leaves out everything but accounts, notifications and devices, so that `install` can stand in
  /// for other features' calls, and nothing is pushed unasked.
  bool isBare = false;
  /// Refuses requests that come too fast, as `tresk_server` does.
  bool limitRates = false;
  /// Refuses requests beyond these limits (the "content" of the "rateLimits" settings), from the
  /// next start on.
  void LimitRates(std::string_view limits);
  /// Lets a club hold that many members at most, from the next start on; the shipped clubs'
  /// settings otherwise.
  void LimitClubMembers(int membersMax);

 private:
  void Listen();

  TransportKind transport_;
  TemporaryDirectory directory_;
  std::shared_ptr<server::Server> server_;
  std::shared_ptr<server::Listener> listener_;
  int port_ = 0;
  /// Where it listened before it had to move.
  std::shared_ptr<std::set<int>> formerPorts_ = std::make_shared<std::set<int>>();
};

}  // namespace tresk
