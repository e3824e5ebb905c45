/*
 * Plays clients against a server that lives in the test's own process. Calls such as `Rpc` go
 * through a real client and are awaited while the test steps, whereas `Balance`, `Data` and `Give`
 * reach the player's account directly through `server.Run`. `SignIn` makes the `TestUser` that the
 * other helpers take, and its socket gathers the notifications that `Notified` and `QuickCount`
 * read. A purchase goes from `StartPurchase` to `CompletePurchase` by its transaction id, a match
 * from `StartMatch` to `EndMatch` by its match id.
 */
#include "support/server/server_test.h"

#include <chrono>
#include <thread>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/net/api_records.h"
#include "server/core/connections.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"

namespace tresk {
namespace {

// Counted in the test's stepped time: 60 s are 3600 frames, however long the machine takes over
// them.
constexpr double kPatienceSeconds = 60;
/// Measured on the machine's own clock.
constexpr auto kCloseSeconds = std::chrono::seconds(20);
constexpr const char* kServerKey = "hollowPass";
constexpr int kQuickNotifications = 12000;
constexpr int kWon = 1, kDraw = 0;

}  // namespace

// The signature covers the exact text of the inner JSON, so that text travels as a string rather
// than as a nested object, which could be written out differently. Mind the two ids: the store's
// own goes in as `transactionId`, and the one our server gave goes in as `developerPayload`.
std::string StoreReceipt(std::string_view key, const std::string& productId,
                         const std::string& transactionId, const std::string& storeTransaction) {
  const std::string inner = Json::Object({{"productId", productId},
                                          {"transactionId", storeTransaction},
                                          {"developerPayload", transactionId}})
                                .ToString();
  return Json::Object({{"Store", "TreskStore"},
                       {"Payload", inner},
                       {"Signature", ToHex(HmacSha256(key, inner))}})
      .ToString();
}

// Holds only what came over this user's socket since `SignIn`; `Stored` asks the server for its
// list instead.
List<Json> TestUser::Notified(int code) const {
  return notifications.Where([code](const auto& received) { return received.Code == code; })
      .Select([](const auto& received) { return Json::Parse(received.Content); });
}

// A task that failed has ended too and returns normally here; its error is left to whoever takes
// the result.
void ServerTest::StepUntilEnded(const Task<>& task) {
  if (StepUntil([&] { return task.IsCompleted(); }, kPatienceSeconds)) return;
  throw TimeoutError("The awaited operation did not end");
}

// 200 for success, the server's own code for a refusal and 0 when the connection failed without
// one. Other errors, such as the timeout of an operation that never ends, are not turned into a
// status.
int ServerTest::StatusOf(const Task<>& operation) {
  try {
    Await(operation);
    return 200;
  } catch (const net::ApiResponseException& refusal) {
    return refusal.StatusCode();
  } catch (const net::ConnectionError&) {
    return 0;
  }
}

Ref<net::Client> ServerTest::NewClient() const {
  const auto& url = net::Network::Get().ServerUrl();
  return MakeRef<net::Client>(net::Client::Options{url.scheme, url.host, url.port, kServerKey});
}

Ref<TestUser> ServerTest::SignIn(const std::string& deviceId) {
  const auto user = MakeRef<TestUser>();
  user->client = NewClient();
  user->session = Await(
      user->client->AuthenticateAsync("Device", Json::Object({{"id", deviceId}}), {}, true, {}));
  user->socket = user->client->CreateSocket();
  // Subscribed before the socket connects, so that a notification sent on connecting is not
  // missed. The subscription belongs to `user`, whose list the callback refers to.
  user->socket->ReceivedNotification.Subscribe(
      user,
      [&list = user->notifications](const net::ApiNotification& received) { list.Add(received); });
  Await(user->socket->ConnectAsync(user->session));
  return user;
}

// Returns once the server no longer finds the session online, so the caller's next step meets a
// user who is really gone. The session id is read before the close, because it is needed
// afterwards to look the connection up.
void ServerTest::HangUp(const Ref<TestUser>& user) {
  const std::string session = user->socket->SessionId();
  const auto isLetGo = [&] {
    bool open = true;
    server.Run(user->Id(),
               [&](server::Call& call) { open = call.Online().Find(session) != nullptr; });
    return !open;
  };
  user->socket->Close();
  Step();  // the socket lets its connection go
  // The wire's close comes when the system passes it on, which does not wait for the test's clock,
  // so the clock waits here, as long as the machine takes.
  const auto deadline = std::chrono::steady_clock::now() + kCloseSeconds;
  while (!isLetGo()) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw TimeoutError("The server kept a closed socket");
    }
    // Lets the server take in what has arrived without moving the test's clock, so no timeout of
    // the game runs out during the wait.
    server.Poll();
    std::this_thread::yield();
  }
}

// A refusal throws here; a test that expects one uses `RpcStatus`, which drops the answer and
// keeps the code.
Json ServerTest::Rpc(const Ref<TestUser>& user, const std::string& id, const std::string& payload) {
  return Json::Parse(Await(user->client->RpcAsync(user->session, id, payload)).Payload);
}

// The callback writes into a local variable, so this relies on `Run` having called it by the time
// it returns.
int64_t ServerTest::Balance(const Ref<TestUser>& user, std::string_view currency) {
  int64_t value = 0;
  server.Run(user->Id(),
             [&](server::Call& call) { value = server::Player(call).Balance(currency); });
  return value;
}

std::string ServerTest::Data(const Ref<TestUser>& user, std::string_view key) {
  std::string value;
  server.Run(user->Id(), [&](server::Call& call) { value = server::Player(call).Data(key); });
  return value;
}

void ServerTest::Give(const Ref<TestUser>& user, std::string_view currency, int64_t amount) {
  server.Run(user->Id(), [&](server::Call& call) { server::Player(call).Add(currency, amount); });
}

int ServerTest::RpcStatus(const Ref<TestUser>& user, const std::string& id,
                          const std::string& payload) {
  return StatusOf(user->client->RpcAsync(user->session, id, payload));
}

// The members of `data` go over the defaults: `{"open": false}` gives a closed club with an empty
// description and logo. A refused creation fails the test but still returns, with an empty id if
// the answer has none.
std::string ServerTest::NewClub(const Ref<TestUser>& owner, const Json& data) {
  Json club = Json::Object({{"description", ""}, {"open", true}, {"logo", ""}});
  for (const auto& [key, value] : data.Members()) club.Set(key, value);
  const Json created = Rpc(owner, "Club_Create", Json::Object({{"data", club}}).ToString());
  EXPECT_EQ(created["operationCompleted"], true) << created.ToString();
  return created["club"]["id"].StringOr("");
}

void ServerTest::JoinClub(const Ref<TestUser>& user, const std::string& clubId) {
  const Json joined = Rpc(user, "Club_JoinRequest", Json::Object({{"clubId", clubId}}).ToString());
  EXPECT_EQ(joined["operationCompleted"], true) << joined.ToString();
}

// Empty when the answer carries no transaction id, which `Buy` takes as a purchase that could not
// start.
std::string ServerTest::StartPurchase(const Ref<TestUser>& user, const std::string& purchasable) {
  return Rpc(user, "Purchasing_StartPurchase",
             Json::Object({{"purchasableId", purchasable},
                           {"platform", "android"},
                           {"amount", 1},
                           {"containerId", ""}})
                 .ToString())["transactionId"]
      .StringOr("");
}

// An answer without a `success` member counts as success here and as failure in `Buy`, so in both
// cases a malformed answer gives false. Only the `tokens` balance is compared; a charge in another
// currency would go unnoticed.
bool ServerTest::RefusedWithNothingCharged(const Ref<TestUser>& user,
                                           const std::string& transaction) {
  const int64_t tokens = Balance(user, "tokens");
  const bool refused =
      !CompletePurchase(user, transaction)["transactionResult"]["success"].BoolOr(true);
  return refused && Balance(user, "tokens") == tokens;
}

Json ServerTest::CompletePurchase(const Ref<TestUser>& user, const std::string& transaction,
                                  const std::string& productId, const std::string& receipt,
                                  int price) {
  return Rpc(user, "Purchasing_CompletePurchase",
             Json::Object({{"transactionId", transaction},
                           {"platform", "android"},
                           {"productId", productId},
                           {"receipt", receipt},
                           {"price", price},
                           {"currCode", "EUR"}})
                 .ToString());
}

bool ServerTest::Buy(const Ref<TestUser>& user, const std::string& purchasable) {
  const std::string transaction = StartPurchase(user, purchasable);
  return !transaction.empty() &&
         CompletePurchase(user, transaction)["transactionResult"]["success"].BoolOr(false);
}

// The caller picks `matchId` and passes the same one to `EndMatch`. An answer without `Confirm`
// counts as not started.
bool ServerTest::StartMatch(const Ref<TestUser>& user, const std::string& table,
                            const std::string& matchId) {
  return Rpc(user, "StartMatch",
             Json::Object({{"matchConfigKey", table}, {"matchId", matchId}}).ToString())["Confirm"]
      .BoolOr(false);
}

// The score follows from `result`: 1 gives 11 to 4, 0 gives 6 to 6, and any other value is a loss
// by 4 to 11. The user plays as team 0, so her points stand first.
Json ServerTest::EndMatch(const Ref<TestUser>& user, const std::string& table,
                          const std::string& matchId, int result) {
  const Json score = result == kWon    ? Json::Array({11, 4})
                     : result == kDraw ? Json::Array({6, 6})
                                       : Json::Array({4, 11});
  return Rpc(
      user, "EndMatch",
      Json::Object({{"matchConfigKey", table},
                    {"matchId", matchId},
                    {"matchResult",
                     Json::Object({{"result", result}, {"teamId", 0}, {"matchScore", score}})}})
          .ToString());
}

// Asks for at most 100 notifications and reads no further page; the limit applies before the
// filter by `code`.
List<Json> ServerTest::Stored(const Ref<TestUser>& user, int code) {
  const auto list = FromJsonValue<net::ApiNotificationList>(Await(
      user->client->Request(user->session, "ListNotifications", Json::Object({{"limit", 100}}))));
  List<Json> contents;
  for (const auto& note : list.Notifications) {
    if (note.Code == code) contents.Add(Json::Parse(note.Content));
  }
  return contents;
}

int ServerTest::QuickCount(const Ref<TestUser>& user, const std::string& type) {
  // Counted before the push, so that the wait ends only with a newer message: with 2 received so
  // far it waits for the third, and an older count is not taken for the new one.
  const int told = user->Notified(kQuickNotifications).Count();
  server.Run(user->Id(), [](server::Call& call) { server::PushQuickNotifications(call); });
  EXPECT_TRUE(StepUntil([&] { return user->Notified(kQuickNotifications).Count() > told; }));
  int count = 0;
  const Json last = user->Notified(kQuickNotifications).Last();
  // A type that the message does not list leaves the count at 0.
  for (const Json& each : last["notifications"].Items()) {
    if (each["type"].StringOr("") == type) count = each["notification"]["count"].IntOr(0);
  }
  return count;
}

}  // namespace tresk
