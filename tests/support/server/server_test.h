#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/date_time.h"
#include "platform/net/client.h"
#include "platform/net/network.h"
#include "platform/net/socket.h"
#include "support/runtime_test.h"
#include "support/server/test_server.h"

namespace tresk {

/// A moment written as the server's records write it: "2025-03-05T10:00:00Z".
inline DateTime Utc(const char* text) { return DateTime::Parse(text, DateStyle::RoundtripKind); }

/// A signed-in player with an open socket, and nothing of the game above that.
struct TestUser : RefCounted {
  const std::string& Id() const { return session->UserId; }
  /// The contents of the notifications of one code so far, oldest first.
  List<Json> Notified(int code) const;

  Ref<net::Client> client;
  Ref<net::Session> session;
  Ref<net::Socket> socket;
  List<net::ApiNotification> notifications;
};

/// Runs each test twice against the real server, once over each transport:
///
///     class Shop : public ServerTest {};
///     TRESK_OVER_BOTH_TRANSPORTS(Shop);
///     TEST_P(Shop, SellsOnce) {
///       const auto anna = SignIn("anna");
///       EXPECT_EQ(Rpc(anna, "Shop_Buy", R"({"id":"hat"})")["success"], true);
///     }
///
/// The server starts before the test's body, so a fixture's constructor may still set it up.
class ServerTest : public RuntimeTest, public testing::WithParamInterface<TransportKind> {
 public:
  void SetUp() override { server.Start(); }

  /// Steps until the task or promise has ended, and gives its value or throws its error.
  template <detail::IsFuture Operation>
  auto Await(const Operation& operation) {
    const Task<typename Operation::ValueType> task = operation;
    StepUntilEnded(task);
    return task.Result();
  }
  /// The status with which the server refuses; 0 for a network error, and 200 for a success.
  int StatusOf(const Task<>& operation);

  Ref<net::Client> NewClient() const;
  /// The same device id again is the same player, on one more socket.
  Ref<TestUser> SignIn(const std::string& deviceId);
  /// Closes the player's socket, and holds the clock one frame on until the server has let it go.
  /// Over the wire, the server hears of the close only once the system has passed it on, which a
  /// busy machine may leave for more frames than a test would step.
  void HangUp(const Ref<TestUser>& user);
  /// A call by id over HTTP.
  Json Rpc(const Ref<TestUser>& user, const std::string& id, const std::string& payload = {});
  /// What the server holds of the player, read in a call of its own.
  int64_t Balance(const Ref<TestUser>& user, std::string_view currency);
  std::string Data(const Ref<TestUser>& user, std::string_view key);
  /// Adds to the player's balance (a negative amount takes), in a call of its own.
  void Give(const Ref<TestUser>& user, std::string_view currency, int64_t amount);
  /// The status with which the server answers a call by id: 200 for a success.
  int RpcStatus(const Ref<TestUser>& user, const std::string& id,
                const std::string& payload = "{}");

  /// The owner's new club, "Club_Create" of `data` over an open club without a logo; its id, or
  /// empty (and a failure) when it is refused.
  std::string NewClub(const Ref<TestUser>& owner, const Json& data);
  /// The player asks to join an open club, and is in it.
  void JoinClub(const Ref<TestUser>& user, const std::string& clubId);

  /// "Purchasing_StartPurchase" of one of a purchasable: the transaction's id, empty when refused.
  std::string StartPurchase(const Ref<TestUser>& user, const std::string& purchasable);
  /// "Purchasing_CompletePurchase" of the transaction, as the game sends it: without a product
  /// for a price in a currency, else with the store's receipt and the price in euros.
  Json CompletePurchase(const Ref<TestUser>& user, const std::string& transaction,
                        const std::string& productId = {}, const std::string& receipt = {},
                        int price = 0);
  /// Completes a purchase paid in tokens: true when it was refused and took no token.
  bool RefusedWithNothingCharged(const Ref<TestUser>& user, const std::string& transaction);
  /// Buys a purchasable paid in a currency; true when the purchase went through.
  bool Buy(const Ref<TestUser>& user, const std::string& purchasable);

  /// A match against bots at a table: whether "StartMatch" confirmed it.
  bool StartMatch(const Ref<TestUser>& user, const std::string& table, const std::string& matchId);
  /// Its end, as "EndMatch" answers it, with a score that suits the result: 1 won, 0 drawn, 2
  /// lost.
  Json EndMatch(const Ref<TestUser>& user, const std::string& table, const std::string& matchId,
                int result);

  /// The count of a quick notification of that type, as the player is told it now.
  int QuickCount(const Ref<TestUser>& user, const std::string& type);

  /// The contents of the player's stored notifications of that code, as the inbox lists them.
  List<Json> Stored(const Ref<TestUser>& user, int code);

  TestServer server{GetParam()};

 private:
  void StepUntilEnded(const Task<>& task);
};

/// "Cheap": a table against bots at 250 coins, which pays twice its bet; write it as "cheap.json".
inline constexpr char kCheapTable[] = R"({"type": "table", "name": "Cheap", "content": {
    "_id": "Cheap", "material": "Baize", "playMode": "Multiplayer",
    "bet": {"type": "Coins", "value": 250}, "betWinMulti": 2}})";

/// The store's receipt of a product bought in the game's transaction, signed with the server's
/// receipt key.
std::string StoreReceipt(std::string_view key, const std::string& productId,
                         const std::string& transactionId, const std::string& storeTransaction);

#define TRESK_OVER_BOTH_TRANSPORTS(Suite)                                                       \
  INSTANTIATE_TEST_SUITE_P(                                                                     \
      , Suite, ::testing::Values(::tresk::TransportKind::Direct, ::tresk::TransportKind::Wire), \
      ::testing::PrintToStringParamName())

}  // namespace tresk
