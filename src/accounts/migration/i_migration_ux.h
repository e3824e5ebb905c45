#pragma once

#include "accounts/migration/migration_records.h"
#include "platform/base/event.h"
#include "platform/base/optional.h"
#include "platform/base/task.h"

namespace tresk::accounts {

struct ProgressReporter : RefCounted {
  /// From 0 to 1.
  Event<float> ProgressChanged;
};

/// What the player sees of a migration. The run waits for each task, and ends if one fails. It is
/// found in `Services`.
class IMigrationUX {
 public:
  virtual ~IMigrationUX() = default;

  /// False puts it off until the next sign-in.
  virtual Task<bool> ConfirmStartMigration(GSUser userToMigrate) = 0;
  /// Ends when the player is ready to sign in that way.
  virtual Task<> ConnectAuthenticationNotice(AuthMethod authenticationToConnect) = 0;
  /// Ends when the player is ready to try again. The id is absent if the sign-in itself failed.
  virtual Task<> ConnectAuthenticationFailed(AuthMethod authenticationToConnect,
                                             Optional<std::string> actualSocialId) = 0;
  virtual void StartDataMigration(Ref<ProgressReporter> progressReporter) = 0;
  virtual Task<> MigrationSuccessful() = 0;
  virtual Task<> MigrationFailed() = 0;
};

}  // namespace tresk::accounts
