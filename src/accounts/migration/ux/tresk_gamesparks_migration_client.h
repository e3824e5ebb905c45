#pragma once

#include "accounts/migration/gamesparks_migration_client.h"

namespace tresk::accounts {

/// The previous backend's address and key for one connection environment.
struct EnvConfig {
  std::string envName;
  std::string serverKey;
  std::string endPoint;
};

/// The previous backend's client, with the address and key of the environment that the game is
/// connected to; without an entry for it, those of the settings stay.
class TreskGameSparksMigrationClient final : public AfterGSMigrationClient {
 public:
  Task<Optional<GSUser>> Authenticate(AuthMethod authMethod, std::string token) override;

  List<EnvConfig> envConfigs;
};

}  // namespace tresk::accounts
