#pragma once

#include "accounts/migration/migration_records.h"
#include "foundation/services/service_provider.h"
#include "platform/base/optional.h"
#include "platform/base/task.h"
#include "platform/net/session.h"

namespace tresk::accounts {

/// The game server's side of a migration. Each call acts as the session that it is given, which is
/// not the client's current one yet. It is found in `Services`.
class INakamaMigrationClient {
 public:
  using Session = Ref<net::Session>;

  virtual ~INakamaMigrationClient() = default;

  virtual Task<MigrationStatus> GetMigrationStatus(
      Session session, Optional<SignedAuthentications> gsAuthentications) = 0;
  /// A time-out is a retryable `MigrationException`.
  virtual Task<> UploadMigrationUnit(Session session, std::string data) = 0;
  virtual Task<> SetMigrated(Session session) = 0;
  /// The previous backend's players who signed in on this device.
  virtual Task<List<DevicePlayerInfo>> GetDevicePlayers(Session session, bool includeMigrated) = 0;
};

class DefaultNKMigrationClient final : public ScriptableService<INakamaMigrationClient>,
                                       public INakamaMigrationClient {
 public:
  Ref<INakamaMigrationClient> Get() override { return this; }

  Task<MigrationStatus> GetMigrationStatus(
      Session session, Optional<SignedAuthentications> gsAuthentications) override;
  Task<> UploadMigrationUnit(Session session, std::string data) override;
  Task<> SetMigrated(Session session) override;
  Task<List<DevicePlayerInfo>> GetDevicePlayers(Session session, bool includeMigrated) override;

  std::string getMigrationStatusRpcName = "getMigrationStatus";
  std::string setMigratedRpcName = "setMigrated";
  std::string uploadMigrationUnitRpcName = "uploadMigrationUnit";
  std::string getDevicePlayersRpcName = "Migration_GetDevicePlayers";
  float uploadTimeoutSeconds = 10;
};

}  // namespace tresk::accounts
