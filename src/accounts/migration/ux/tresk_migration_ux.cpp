#include "accounts/migration/ux/tresk_migration_ux.h"

#include "accounts/legacy/local_user_data_manager.h"
#include "accounts/migration/nakama_migration_client.h"
#include "app/splash/splash_popups_enabler.h"
#include "backend/adapters/i_korvex_client.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/delay.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/device_services.h"
#include "platform/sdk/social_network.h"
#include "ui/animation/set_animator_visible.h"

namespace tresk::accounts {
namespace {

constexpr double kAutoCloseSeconds = 15;

constexpr char kDefaultMail[] =
    "Ciao,\nDopo aver trasferito i miei dati sul nuovo server, il gioco non si apre.\nPotete "
    "aiutarmi?\n\nLe mie informazioni:\nuserId: {0}\nusername: {1}\ndeviceId: {2}\ndeviceName: "
    "{3}\nappVersion: {4}\nos: {5}\nmigrationPercentage: {6}";

std::string LocalizedOr(const std::string& key, const std::string& fallback) {
  const std::string text = Localization::TextOr(key, "");
  return text.empty() ? fallback : text;
}

std::string MailEscape(std::string_view text) { return Replace(FormEscape(text), "+", "%20"); }

}  // namespace

void TreskMigrationFlowManager::OnCancelMigration() {
  if (confirmTask) TaskCompletionSource(*confirmTask).TrySetResult(false);
  if (animator) animator->Hide();
}

void TreskMigrationFlowManager::OnStartMigration() {
  if (confirmTask) TaskCompletionSource(*confirmTask).TrySetResult(true);
}

Task<bool> TreskMigrationFlowManager::StartMigration(Action<float> onProgress) {
  while (!migrationTask) co_await NextFrame();
  if (migrationProgress && onProgress) {
    migrationProgress->ProgressChanged.Subscribe(this, [this, onProgress](float progress) {
      currentProgress = progress;
      onProgress(progress);
    });
  }
  const bool success = co_await migrationTask->GetTask();
  if (success && GetNode().ActiveInHierarchy() && !closing_) WaitClose().Forget();
  co_return success;
}

Task<> TreskMigrationFlowManager::WaitClose() {
  closing_ = true;
  autoClose_ = {};
  const CancellationToken token = autoClose_.Token();
  co_await Delay(kAutoCloseSeconds, token);
  closing_ = false;
  OnClose(true);
}

Task<List<DevicePlayer>> TreskMigrationFlowManager::GetDevicePlayers() {
  const auto ux = Services::Get<IMigrationUX>();
  const auto tresk = ux.As<TreskMigrationUX>();
  if (!tresk) throw InvalidOperationError("The migration's screens are not the game's");
  co_return co_await tresk->GetDevicePlayers();
}

void TreskMigrationFlowManager::OnClose(bool /*success*/) {
  if (closing_) {
    autoClose_.Cancel();
    closing_ = false;
  }
  if (animator) animator->Hide();
}

void TreskMigrationFlowManager::OnCloseDevicePlayers() {
  if (animator) animator->Hide();
}

bool TreskMigrationFlowManager::HasAlreadyMigrated() {
  return static_cast<bool>(ServiceLocator::UserManager()->CurrentUser());
}

std::string TreskMigrationFlowManager::GetGSUsername() {
  if (!gsUSer) return {};
  for (const KVPair& pair : gsUSer->customData) {
    if (pair.key == "displayName") return pair.value;
  }
  return {};
}

std::string TreskMigrationFlowManager::GetCurrentUsername() {
  return ServiceLocator::UserManager()->CurrentUser()->DisplayName();
}

void TreskMigrationFlowManager::ContactUs() {
  const Handle<cloud::ILocalUserDataManager> local = ServiceLocator::LocalUserDataManager();
  const auto user = local ? local->GetLocalUser() : nullptr;
  const std::string userId = !user ? "no UserId" : user->UserId;
  const std::string userName = !user ? "no UserName" : user->DisplayName();
  const std::string subject =
      Format(LocalizedOr("MigrationErrorSubject",
                         "[Tresk] {0} - Errore durante il trasferimento del profilo"),
             userId);
  const std::string body = Format(
      LocalizedOr("MigrationErrorEmail", kDefaultMail), userId, userName, Device::UniqueId(),
      Device::Name(), Application::Version(), Device::kOperatingSystem, ToText(currentProgress));
  sdk::Links().Open(Format("mailto:{0}?subject={1}&body={2}", Settings::Get("info.supportMail", ""),
                           MailEscape(subject), MailEscape(body)));
}

std::string TreskMigrationFlowManager::Localize(const std::string& key) {
  return Localization::TextOr(key, "");
}

void TreskMigrationFlowManager::SetMigrationTask(TaskCompletionSource<bool> task,
                                                 Ref<ProgressReporter> progress) {
  migrationTask = std::move(task);
  migrationProgress = std::move(progress);
  currentProgress = 0;
}

void TreskMigrationFlowManager::SetDevicePlayers(List<DevicePlayer> devicePlayers) {
  MigrationFlow::SetDevicePlayers(std::move(devicePlayers));
}

Task<> TreskMigrationUX::InstantiatePopup() {
  try {
    migrationPopup =
        Instantiate<TreskMigrationFlowManager>(BuildMigrationPopup, {}, "MigrationPopup");
    migrationPopup->animator->OnAnimatorHidden.Subscribe(this, &TreskMigrationUX::OnPopupClosed);
    // Over the splash, only while nothing else of the start covers it; without a splash on the
    // screen, at once.
    const auto popupController = Scenes::FindComponent<app::SplashPopupsEnabler>(Inactive::Include);
    const auto splashShown = [popupController] {
      return popupController && popupController->GetNode().Parent().ActiveInHierarchy();
    };
    while (splashShown() && !popupController->IsReady()) co_await NextFrame();
    if (!migrationPopup->GetNode().ActiveSelf()) migrationPopup->GetNode().SetActive(true);
  } catch (const Error& error) {
    LogException(error);
    throw;
  }
}

Task<bool> TreskMigrationUX::ConfirmStartMigration(GSUser userToMigrate) {
  // A run that follows a failed one, as the guest's sign-in after it does, waits until the
  // player has read how the first ended.
  while (migrationPopup) co_await NextFrame();
  OnMigrationPopupOpened.Raise();
  co_await InstantiatePopup();
  migrationPopup->gsUSer = userToMigrate;
  migrationPopup->confirmTask = TaskCompletionSource<bool>();
  const auto answer = migrationPopup->confirmTask->GetTask();
  co_return co_await answer;
}

Task<> TreskMigrationUX::ConnectAuthenticationNotice(AuthMethod authenticationToConnect) {
  return MigrationFlow::SocialLoginConfirm(authenticationToConnect.authType);
}

Task<> TreskMigrationUX::ConnectAuthenticationFailed(AuthMethod authenticationToConnect,
                                                     Optional<std::string> /*actualSocialId*/) {
  co_await MigrationFlow::SocialLoginError(authenticationToConnect.authType);
  if (authenticationToConnect.authType == "Facebook" && sdk::SocialNetwork().IsLoggedIn()) {
    sdk::SocialNetwork().LogOut();
  }
}

void TreskMigrationUX::StartDataMigration(Ref<ProgressReporter> progressReporter) {
  if (!migrationPopup) return;
  migrationTask = TaskCompletionSource<bool>();
  migrationPopup->SetMigrationTask(*migrationTask, progressReporter);
}

Task<> TreskMigrationUX::MigrationSuccessful() {
  Resolve(true);
  co_return;
}

Task<> TreskMigrationUX::MigrationFailed() {
  Resolve(false);
  co_return;
}

// A popup that waits for a migration which failed before it began gets an outcome all the same.
void TreskMigrationUX::Resolve(bool success) {
  if (migrationTask) {
    TaskCompletionSource(*migrationTask).TrySetResult(success);
  } else if (migrationPopup) {
    TaskCompletionSource<bool> outcome;
    migrationPopup->SetMigrationTask(outcome, nullptr);
    outcome.TrySetResult(success);
  }
}

// The run's outcome belongs to its popup: a later run must not find it resolved already.
void TreskMigrationUX::OnPopupClosed() {
  if (migrationPopup) {
    migrationPopup->animator->OnAnimatorHidden.Unsubscribe(*this);
    migrationPopup->GetNode().Destroy();
  }
  migrationPopup = nullptr;
  migrationTask.Reset();
  OnMigrationPopupClosed.Raise();
}

Task<List<DevicePlayer>> TreskMigrationUX::GetDevicePlayers() {
  const auto client = Services::Get<backend::IKorvexClient>();
  const auto migration = Services::Get<INakamaMigrationClient>();
  const auto session = client->CurrentSession();
  if (!session) co_return List<DevicePlayer>();
  const auto found = co_await migration->GetDevicePlayers(session, false);
  List<DevicePlayer> players;
  for (const DevicePlayerInfo& info : found) {
    players.Add({info.id, info.displayName, info.social, info.level, info.migrated});
  }
  co_return players;
}

void TreskMigrationUX::OpenDeviceMigrationWindow(List<DevicePlayer> devices) {
  MigrationFlow::SetDevicePlayers(std::move(devices));
}

void MigrationFlowFakeManager::OnCancelMigration() {
  LogWarning("Cancel Migration");
  if (migrationPopup) migrationPopup.SetActive(false);
}

void MigrationFlowFakeManager::OnStartMigration() { LogWarning("Start Migration"); }

Task<bool> MigrationFlowFakeManager::StartMigration(Action<float> onProgress) {
  const auto report = [&](float progress) {
    if (onProgress) onProgress(progress);
  };
  co_await Delay(1.0);
  if (!social.empty()) co_await MigrationFlow::SocialLoginConfirm(social);
  if (!social.empty() && !socialSuccess) co_await MigrationFlow::SocialLoginError(social);
  report(0.2f);
  co_await Delay(2.0);
  report(0.5f);
  co_await Delay(2.0);
  report(1);
  co_return success;
}

void MigrationFlowFakeManager::OnClose(bool success) {
  LogWarning("OnClose - success: {0}", success ? "True" : "False");
  if (migrationPopup) migrationPopup.SetActive(false);
}

void MigrationFlowFakeManager::OnCloseDevicePlayers() {
  LogWarning("OnCloseDevicePlayers");
  if (migrationPopup) migrationPopup.SetActive(false);
}

void MigrationFlowFakeManager::ContactUs() { LogWarning("ContactUs"); }

}  // namespace tresk::accounts
