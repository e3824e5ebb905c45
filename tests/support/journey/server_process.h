#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/files.h"
#include "platform/base/list.h"
#include "support/journey/child_process.h"
#include "support/journey/kept_folder.h"

namespace tresk {

/// `tresk_server` beside the test, on a port that no other test holds: `Player anna({.server =
/// server.Address()})`.
class ServerProcess {
 public:
  enum class Time { Stepped, Real };

  /// With `firstRun`, the first-time flow and the feature locks are as they ship, or the flow is in
  /// `ftueMode` when one is given; otherwise the flow is off and nothing is locked.
  explicit ServerProcess(Time time = Time::Stepped, bool firstRun = false,
                         const std::string& ftueMode = {});
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  /// A server that has ended by itself fails the test, with the end of its log.
  ~ServerProcess();

  /// Starts it again, at the same address and with the same data.
  void Start();
  /// Starts it again checking the store's receipts with a key that no game signs them with, so
  /// that it refuses every store purchase's completion.
  void StartRefusingReceipts();
  void Kill();
  const std::string& Address() const { return address_; }
  /// Its SQLite file, which a test may read beside it.
  std::string DatabaseFile() const { return folder_.Path("data/server.db"); }

  /// Writes a configuration file that overrides the standard ones from the next start on.
  void WriteConfig(const std::string& fileName, std::string_view text);
  /// Names these user ids on the developer list, from the next start on.
  void WriteDevelopers(const List<std::string>& userIds);
  /// Opens the feature held by the lock `lockId` at `level`, from the next start on.
  void UnlockAt(const std::string& lockId, int level);
  /// Replaces a table of the catalogue by one that is open to all, played by two and costs 100
  /// coins. Each of `fields` is a JSON object whose members go over that, in order.
  void WriteTable(const std::string& id, std::initializer_list<std::string_view> fields = {});
  /// Deals every match from `seed` from the next start on, so that a test knows its cards.
  void DealFrom(int seed);

 private:
  /// False when its port is taken; throws when it fails for another reason.
  bool Launch();
  /// Whether this test may have the port, which then no other test draws until this one ends.
  bool Claim(int port);

  struct PortClaim {
    explicit PortClaim(int descriptor = -1) : descriptor(descriptor) {}
    PortClaim(const PortClaim&) = delete;
    PortClaim& operator=(const PortClaim&) = delete;
    ~PortClaim();
    int descriptor;
  };

  Time time_;
  PortClaim claim_;
  KeptFolder folder_{"server"};
  std::unique_ptr<ChildProcess> process_;
  std::string address_;
};

}  // namespace tresk
