/*
 * Runs a signed-in game with analytics and reads back what reached the server's collectors.
 * Configure comes before Start, which signs in and notes how many events are collected by then.
 * NewEvents returns what lies beyond that mark and moves the mark on.
 */
#pragma once

#include "analytics/analytics_manager.h"
#include "analytics/install.h"
#include "navigation/install.h"
#include "platform/net/network.h"
#include "server/telemetry/telemetry.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"

#define TRESK_OVER_THE_DIRECT_TRANSPORT(Suite)                                         \
  INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::Values(::tresk::TransportKind::Direct), \
                           ::testing::PrintToStringParamName())

namespace tresk::analytics {

/// A signed-in game with the analytics, and a look into the server's collectors.
class AnalyticsTest : public SignedInTest {
 public:
  /// Before the game starts.
  void Configure(const std::string& type, const std::string& content) {
    server.Stop();
    server.WriteConfig(
        type + ".json",
        R"({"type": ")" + type + R"(", "tags": ["startup"], "content": )" + content + "}");
    server.Start();
  }
  void Start() {
    StartSignedIn({navigation::Install, ui::Install, Install});
    seen_ = Collected().Count();
  }

  template <class T>
  T Read(T (*read)(server::Call&)) {
    // Stepping comes before the read, so that events still on their way get frames in which to
    // arrive.
    Step(8);
    T stored;
    server.Run("", [&](server::Call& call) { stored = read(call); });
    return stored;
  }
  List<Json> Collected() { return Read(server::CollectedEvents).Items(); }
  /// Those that have arrived since the start or the last call.
  List<Json> NewEvents() {
    // One snapshot serves both the new mark and the result. With 5 seen and 8 collected, exchange
    // stores 8 but hands 5 to Skip, so the last 3 come back; a second call with nothing new
    // returns an empty list.
    const auto all = Collected();
    return all.Skip(std::exchange(seen_, all.Count()));
  }

  static AnalyticsManagerV3& Manager() { return *ServiceLocator::Analytics(); }
  static net::Faults& Faults() { return net::Network::Get().faults; }

 private:
  int seen_ = 0;
};

}  // namespace tresk::analytics
