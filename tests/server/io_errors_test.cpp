#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/base/files.h"
#include "server/core/server.h"
#include "server/features.h"
#include "server/players/player.h"
#include "support/runtime_test.h"
#include "support/server/sqlite_faults.h"
#include "support/server/test_server.h"

namespace tresk::server {
namespace {

class IoErrors : public RuntimeTest {
 public:
  /// Every feature, and a purchase that the client may repeat: it spends coins for tokens once
  /// for each receipt, and keeps the receipt in the same transaction.
  std::unique_ptr<Server> Start() const {
    return std::make_unique<Server>(
        Server::Options{.dataDirectory = folder.Path("data"), .shippedConfig = ShippedConfig()},
        [](ServerBuilder& builder) {
          InstallFeatures(builder);
          builder.Schema("purchases", {"CREATE TABLE receipts(id TEXT "
                                       "PRIMARY KEY)"});
        });
  }

  static void Buy(Server& server, const std::string& userId, const std::string& receipt) {
    server.Run(userId, [&](Call& call) {
      if (call.Db().Execute("INSERT OR IGNORE INTO receipts VALUES(?)", receipt) == 0) return;
      Player player(call);
      player.Add("coins", -100);
      player.Add("tokens", 1);
    });
  }

  /// A new player, by their device; gives their id.
  static std::string SignIn(Server& server) {
    HttpRequest request{.method = "POST", .url = "/v1/session/Device"};
    request.headers.Set("Authorization", "Key hollowPass");
    request.body = R"({"id":"anna","username":"","create":true,"vars":{}})";
    EXPECT_EQ(server.Handle(request).status, 200);
    std::string id;
    server.Run("",
               [&](Call& call) { id = call.Db().QueryValue("SELECT id FROM accounts").Text(); });
    return id;
  }

  static std::pair<int64_t, int64_t> Funds(Server& server, const std::string& userId) {
    std::pair<int64_t, int64_t> funds;
    server.Run(userId, [&](Call& call) {
      Player player(call);
      funds = {player.Balance("coins"), player.Balance("tokens")};
    });
    return funds;
  }

  TemporaryDirectory folder;
};

// A write or a sync refused at any point of a call leaves the purchase whole or absent, the server
// able to go on, and its file whole; the client's repeat then pays once.
TEST_F(IoErrors, AFullOrFailingDiskInsideACallLeavesItWholeOrUndone) {
  for (const int code : {SQLITE_IOERR, SQLITE_FULL}) {
    int writes = 0;
    for (;; ++writes) {
      SCOPED_TRACE(testing::Message() << "code " << code << ", after " << writes << " writes");
      DeleteDirectory(folder.Path("data"));
      SqliteFaults faults;
      auto server = Start();
      const std::string anna = SignIn(*server);
      server->Run(anna, [](Call& call) { Player(call).Add("coins", 1000); });
      const auto before = Funds(*server, anna);

      faults.FailAfter(writes, code);
      bool refused = false;
      try {
        Buy(*server, anna, "receipt-1");
      } catch (const std::exception&) {
        refused = true;
      }
      const bool met = faults.Failed() > 0;
      faults.Heal();
      EXPECT_EQ(refused, met) << "a failed write was taken for a success, or the reverse";
      const auto after = Funds(*server, anna);
      EXPECT_TRUE(after == before || after == std::pair(before.first - 100, before.second + 1))
          << after.first << " coins, " << after.second << " tokens";

      // The client repeats the call it saw fail, and the server starts again on the same file.
      Buy(*server, anna, "receipt-1");
      EXPECT_EQ(Funds(*server, anna), std::pair(before.first - 100, before.second + 1));
      server.reset();
      server = Start();
      EXPECT_EQ(Funds(*server, anna), std::pair(before.first - 100, before.second + 1));
      if (!met) break;
    }
    // The call and its commit write the log of changes several times before they succeed.
    EXPECT_GE(writes, 2) << "no write of the call met its fault";
  }
}

}  // namespace
}  // namespace tresk::server
