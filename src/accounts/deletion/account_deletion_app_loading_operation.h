#pragma once

#include "accounts/deletion/deletion_records.h"
#include "app/loading/app_loading_operation.h"
#include "data/user/external_ids.h"

namespace tresk::accounts {

class AccountDeletionBlockerPrefab;

/// Holds the start-up while the player's account is about to be deleted, and carries out what they
/// choose in the blocker. It never fails: when the check does, the game starts.
class AccountDeletionAppLoadingOperation final : public app::AppLoadingOperation {
 public:
  void OnDestroy() override;

 private:
  Promise<> Run() override;
  void CreateBlocker();
  Task<AccountDeletionBlockerResult> Check();

  /// These tell whether the player is on another account now, so that a restart is on its way.
  Task<bool> Login(data::KorvexAccountTypes accountType);
  Task<bool> Logout();

  void Reboot();
  void SendRequestCanceledAnalytic(const std::string& requestId, TimeSpan requestDuration);

  Handle<AccountDeletionBlockerPrefab> accountDeletionBlocker;
};

}  // namespace tresk::accounts
