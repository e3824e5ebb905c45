#include "accounts/migration/ux/tresk_gamesparks_migration_client.h"

#include "backend/connection/i_korvex_connection_database.h"
#include "foundation/services/services.h"

namespace tresk::accounts {

Task<Optional<GSUser>> TreskGameSparksMigrationClient::Authenticate(AuthMethod authMethod,
                                                                    std::string token) {
  if (!envConfigs.IsEmpty()) {
    const auto connections = Services::GetIfRegistered<backend::IKorvexConnectionDatabase>();
    const std::string environment = connections ? connections->CurrentSetName() : std::string();
    for (const EnvConfig& config : envConfigs) {
      if (config.envName != environment) continue;
      serverKey = config.serverKey;
      endPoint = config.endPoint;
      break;
    }
  }
  co_return co_await AfterGSMigrationClient::Authenticate(std::move(authMethod), std::move(token));
}

}  // namespace tresk::accounts
