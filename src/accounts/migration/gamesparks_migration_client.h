#pragma once

#include "accounts/migration/gt_api.h"
#include "foundation/services/service_provider.h"
#include "platform/base/optional.h"

namespace tresk::accounts {

/// The previous backend's side of a migration, for one user at a time. It is found in `Services`.
class IGameSparksMigrationClient {
 public:
  virtual ~IGameSparksMigrationClient() = default;

  /// None when the credential has no user there. All the other calls need a user signed in.
  virtual Task<Optional<GSUser>> Authenticate(AuthMethod authMethod, std::string token) = 0;
  virtual Task<> FinalizePlayerState() = 0;
  virtual Task<std::string> DownloadMigrationUnit(std::string unitName) = 0;
  /// Also signs the user out.
  virtual Task<> SetMigrated(std::string nakamaId) = 0;

  virtual bool IsConnected() const = 0;
  /// Reads the signed-in user again.
  virtual Task<GSUser> GetUser() = 0;
};

/// Its address and key are the settings "migration.endPoint" and "migration.serverKey".
class AfterGSMigrationClient : public ScriptableService<IGameSparksMigrationClient>,
                               public IGameSparksMigrationClient {
 public:
  AfterGSMigrationClient();

  Ref<IGameSparksMigrationClient> Get() override { return this; }

  Task<Optional<GSUser>> Authenticate(AuthMethod authMethod, std::string token) override;
  Task<> FinalizePlayerState() override;
  Task<std::string> DownloadMigrationUnit(std::string unitName) override;
  Task<> SetMigrated(std::string nakamaId) override;
  bool IsConnected() const override { return connection_.HasValue(); }
  Task<GSUser> GetUser() override;
  void Disconnect() { connection_ = {}; }

  std::string endPoint;
  std::string serverKey;

 private:
  struct Connection {
    GTSession session;
    GSUser current;
  };

  Task<GTResponse> SignIn(AuthMethod authMethod, std::string token);
  Connection& RequireConnection();

  Optional<Connection> connection_;
};

}  // namespace tresk::accounts
