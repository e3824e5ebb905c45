/*
 * Checks how async events are joined when the app opens, when a notification arrives and when the
 * client asks directly, over both transports. The list of events that may be joined lives in a
 * server config that must be in place before the client signs in. Each test then steps the game to
 * let requests through, and judges the outcome by the rows the server stored, not by client state.
 */
#include "foundation/services/service_locator.h"
#include "match/install.h"
#include "match/join/async_matchmaking_manager.h"
#include "match/join/async_matchmaking_operations.h"
#include "navigation/install.h"
#include "server/notifications/notifications.h"
#include "support/game/signed_in_test.h"
#include "support/notifications/notification_codes.h"
#include "ui/install.h"

namespace tresk::match {
namespace {

class AsyncMatchmaking : public SignedInTest {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    // The config is replaced while the server is down, so the server comes up with this list and
    // SetUp ends before any client has signed in.
    server.Stop();
    server.WriteConfig("async_matchmaking.json", R"({"type": "asyncMatchmaking", "tags": [],
        "content": {"eventJoinConfigs": ["zeta-league", "alpha-division"]}})");
    server.Start();
  }

  // Reads the table on the server as the signed-in user. Ordering by rowid gives the order of
  // insertion, which is what lets the tests compare the order of joins and not just the set.
  List<std::string> Joined() {
    List<std::string> joined;
    server.Run(Me()->UserId, [&](server::Call& call) {
      for (const server::Row& row :
           call.Db().Query("SELECT config FROM async_matchmaking_joins WHERE user_id = ? "
                           "ORDER BY rowid",
                           call.UserId())) {
        joined.Add(row[0].Text());
      }
    });
    return joined;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(AsyncMatchmaking);

TEST_P(AsyncMatchmaking, OpeningTheAppJoinsTheListedEventsInOrder) {
  StartSignedIn({navigation::Install, ui::Install, Install});
  Step(5);
  EXPECT_EQ(Joined(), (List<std::string>{"zeta-league", "alpha-division"}));
  // Opening the app has already joined both events, so this second pass must add no rows: the
  // count stays at 2.
  Await(ServiceLocator::AsyncMatchmakingManager()->JoinEvents());
  EXPECT_EQ(Joined().Count(), 2);
}

TEST_P(AsyncMatchmaking, ANotificationJoinsItsEventAndAnUnlistedOneIsRefused) {
  server.Stop();
  server.WriteConfig("async_matchmaking.json", R"({"type": "asyncMatchmaking", "tags": [],
      "content": {"eventJoinConfigs": ["beta-league"]}})");
  server.Start();
  StartSignedIn({navigation::Install, ui::Install, Install});
  Step(5);
  // Opening the app has joined beta-league by itself. Without clearing that row, the check after
  // the notification would pass even if the notification did nothing.
  server.Run(Me()->UserId,
             [](server::Call& call) { call.Db().Execute("DELETE FROM async_matchmaking_joins"); });
  const auto notify = [&](const std::string& config) {
    server.Run(Me()->UserId, [&](server::Call& call) {
      server::Notify(
          call, call.UserId(),
          {.code = support::TreskNotificationsCodes::AsyncJoinEvent,
           .content = Json::Object({{"eventType", "league"}, {"asyncJoinConfig", config}})});
    });
    Step(5);
  };
  notify("beta-league");
  EXPECT_EQ(Joined(), (List<std::string>{"beta-league"}));
  EXPECT_EQ(StatusOf(Client()->RpcAsync("AsyncMatchmaking_JoinEvent", "made-up")), 404);
  // The caller reads the refusal: a warning, no error.
  EXPECT_TRUE(Logged(LogSeverity::Warning).Any([](const std::string& line) {
    return line.find("made-up") != std::string::npos &&
           line.find("No such event") != std::string::npos;
  }));
}

TEST_P(AsyncMatchmaking, SeveralEventsAreJoinedInOneCallOrNoneWhenOneIsUnknown) {
  StartSignedIn({navigation::Install, ui::Install, Install});
  Step(5);
  server.Run(Me()->UserId,
             [](server::Call& call) { call.Db().Execute("DELETE FROM async_matchmaking_joins"); });
  // The unknown name stands between two listed ones, so joining one by one would leave
  // alpha-division stored before the refusal. The empty table below rules that out.
  EXPECT_EQ(StatusOf(AsyncMatchmakingJoinEvents({"alpha-division", "made-up", "zeta-league"})),
            404);
  // The caller reads the refusal: a warning, no error.
  EXPECT_TRUE(Logged(LogSeverity::Warning).Any([](const std::string& line) {
    return line.find("made-up") != std::string::npos &&
           line.find("No such event") != std::string::npos;
  }));
  EXPECT_TRUE(Joined().IsEmpty());
  // The repeated alpha-division yields one row, at the place of its first mention.
  Await(AsyncMatchmakingJoinEvents({"alpha-division", "zeta-league", "alpha-division"}));
  EXPECT_EQ(Joined(), (List<std::string>{"alpha-division", "zeta-league"}));
}

}  // namespace
}  // namespace tresk::match
