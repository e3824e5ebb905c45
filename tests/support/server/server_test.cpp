#include "support/server/server_test.h"

#include "server/players/player.h"

namespace tresk {
namespace {

constexpr double kPatienceSeconds = 60;
constexpr const char* kServerKey = "hollowPass";

}  // namespace

List<Json> TestUser::Notified(int code) const {
  return notifications.Where([code](const auto& received) { return received.Code == code; })
      .Select([](const auto& received) { return Json::Parse(received.Content); });
}

void ServerTest::StepUntilEnded(const Task<>& task) {
  if (StepUntil([&] { return task.IsCompleted(); }, kPatienceSeconds)) return;
  throw TimeoutError("The awaited operation did not end");
}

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
  user->socket->ReceivedNotification.Subscribe(
      user,
      [&list = user->notifications](const net::ApiNotification& received) { list.Add(received); });
  Await(user->socket->ConnectAsync(user->session));
  return user;
}

Json ServerTest::Rpc(const Ref<TestUser>& user, const std::string& id, const std::string& payload) {
  return Json::Parse(Await(user->client->RpcAsync(user->session, id, payload)).Payload);
}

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

}  // namespace tresk
