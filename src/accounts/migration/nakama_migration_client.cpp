#include "accounts/migration/nakama_migration_client.h"

#include "backend/adapters/i_korvex_client.h"
#include "foundation/services/services.h"
#include "platform/base/delay.h"
#include "platform/engine/services/device.h"

namespace tresk::accounts {
namespace {

Task<std::string> Rpc(Ref<net::Session> session, std::string id, std::string payload) {
  const auto client = Services::Get<backend::IKorvexClient>()->NakamaClient();
  co_return (co_await client->RpcAsync(session, id, payload)).Payload;
}

}  // namespace

Task<MigrationStatus> DefaultNKMigrationClient::GetMigrationStatus(
    Session session, Optional<SignedAuthentications> gsAuthentications) {
  const std::string request =
      gsAuthentications ? ToJson(*gsAuthentications, JsonMode::Fields) : "{}";
  const std::string answer = co_await Rpc(session, getMigrationStatusRpcName, request);
  co_return FromJson<MigrationStatus>(answer, JsonMode::Fields);
}

Task<> DefaultNKMigrationClient::UploadMigrationUnit(Session session, std::string data) {
  try {
    co_await WithTimeout(Rpc(session, uploadMigrationUnitRpcName, data),
                         TimeSpan::FromSeconds(uploadTimeoutSeconds));
  } catch (const TimeoutError& timeout) {
    throw MigrationException("Migration unit upload timed out", timeout,
                             ErrorCodes::MigrationUnitUploadTimeout, true);
  }
}

Task<> DefaultNKMigrationClient::SetMigrated(Session session) {
  return Rpc(session, setMigratedRpcName, "{}");
}

Task<List<DevicePlayerInfo>> DefaultNKMigrationClient::GetDevicePlayers(Session session,
                                                                        bool includeMigrated) {
  const Json request =
      Json::Object({{"deviceId", Device::UniqueId()}, {"includeMigrated", includeMigrated}});
  const std::string answer = co_await Rpc(session, getDevicePlayersRpcName, request.ToString());
  const Json players = answer.empty() ? Json() : Json::Parse(answer)["players"];
  co_return players.IsNull() ? List<DevicePlayerInfo>()
                             : FromJsonValue<List<DevicePlayerInfo>>(players);
}

}  // namespace tresk::accounts
