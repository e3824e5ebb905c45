#pragma once

#include "accounts/migration/i_migration_ux.h"
#include "accounts/migration/ux/migration_flow.h"
#include "foundation/services/service_provider.h"

namespace tresk::ui {
class SetAnimatorVisible;
}

namespace tresk::accounts {

/// The root of the migration popup: the manager that its flow asks for every decision and text.
class TreskMigrationFlowManager final : public Component, public IMigrationFlowManager {
 public:
  void OnCancelMigration() override;
  void OnStartMigration() override;
  Task<bool> StartMigration(Action<float> onProgress) override;
  Task<List<DevicePlayer>> GetDevicePlayers() override;
  void OnClose(bool success) override;
  void OnCloseDevicePlayers() override;
  bool HasAlreadyMigrated() override;
  std::string GetGSUsername() override;
  std::string GetCurrentUsername() override;
  void ContactUs() override;
  std::string Localize(const std::string& key) override;

  void SetMigrationTask(TaskCompletionSource<bool> task, Ref<ProgressReporter> progress);
  void SetDevicePlayers(List<DevicePlayer> devicePlayers);

  Handle<ui::SetAnimatorVisible> animator;
  Optional<GSUser> gsUSer;
  Optional<TaskCompletionSource<bool>> confirmTask;
  Optional<TaskCompletionSource<bool>> migrationTask;
  Ref<ProgressReporter> migrationProgress;
  float currentProgress = 0;

 private:
  Task<> WaitClose();

  CancellationTokenSource autoClose_;
  bool closing_ = false;
};

/// What the player sees of a migration, as the migration service asks for it: the popup, made on
/// demand in the persistent scene, and the device's older players.
class TreskMigrationUX final : public ScriptableService<IMigrationUX>, public IMigrationUX {
 public:
  Ref<IMigrationUX> Get() override { return this; }

  Task<bool> ConfirmStartMigration(GSUser userToMigrate) override;
  Task<> ConnectAuthenticationNotice(AuthMethod authenticationToConnect) override;
  Task<> ConnectAuthenticationFailed(AuthMethod authenticationToConnect,
                                     Optional<std::string> actualSocialId) override;
  void StartDataMigration(Ref<ProgressReporter> progressReporter) override;
  Task<> MigrationSuccessful() override;
  Task<> MigrationFailed() override;

  Task<> InstantiatePopup();
  Task<List<DevicePlayer>> GetDeviceMigrationData() { return GetDevicePlayers(); }
  Task<List<DevicePlayer>> GetDevicePlayers();
  void OpenDeviceMigrationWindow(List<DevicePlayer> devices);

  Event<> OnMigrationPopupOpened;
  Event<> OnMigrationPopupClosed;

 private:
  void Resolve(bool success);
  void OnPopupClosed();

  Handle<TreskMigrationFlowManager> migrationPopup;
  Optional<TaskCompletionSource<bool>> migrationTask;
};

/// A manager that acts a migration out with fixed waits, to try the popups without a backend.
class MigrationFlowFakeManager final : public Component, public IMigrationFlowManager {
 public:
  void OnCancelMigration() override;
  void OnStartMigration() override;
  Task<bool> StartMigration(Action<float> onProgress) override;
  Task<List<DevicePlayer>> GetDevicePlayers() override { co_return players; }
  void OnClose(bool success) override;
  void OnCloseDevicePlayers() override;
  bool HasAlreadyMigrated() override { return alreadyMigrated; }
  std::string GetGSUsername() override { return "GS User"; }
  std::string GetCurrentUsername() override { return "UserName"; }
  void ContactUs() override;
  std::string Localize(const std::string&) override { return {}; }

  std::string social;
  bool socialSuccess = false;
  bool success = false;
  bool alreadyMigrated = false;
  List<DevicePlayer> players;
  Node migrationPopup;
};

/// The popup, for an object without a parent.
void BuildMigrationPopup(Node root);

}  // namespace tresk::accounts
