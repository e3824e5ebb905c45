#include "accounts/migration/ux/migration_flow.h"

#include "platform/base/archive.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/text/text.h"

namespace tresk::accounts {
namespace {

struct FlowState {
  Optional<MigrationFlow::Settings> settings;
  MigrationState currentState = MigrationState::Start;
  Event<MigrationState> onStateChanged;
  std::string social;
  Optional<TaskCompletionSource<bool>> socialConfirmTask;
  bool startedMigration = false;
  List<DevicePlayer> devicePlayers;
};

const Static<FlowState> flow;

IMigrationFlowManager* Manager() {
  if (!flow->settings || !flow->settings->manager) return nullptr;
  return flow->settings->manager.Get();
}

void ShowName(const Handle<Text>& text, const std::string& name) {
  if (!text) return;
  text->GetNode().SetActive(!name.empty());
  if (!name.empty()) text->SetText(Text::Literal(ToUpper(name)));
}

}  // namespace

void DevicePlayer::Fields(Archive& field) {
  field("id", id);
  field("displayName", displayName);
  field("social", social);
  field("level", level);
  field("migrated", migrated);
}

const MigrationFlowTranslationPopup* MigrationFlow::Settings::GetTranslation(
    MigrationState state) const {
  const int index = static_cast<int>(state);
  return index >= 0 && index < translations.popups.Count() ? &translations.popups[index] : nullptr;
}

MigrationState MigrationFlow::CurrentState() { return flow->currentState; }

void MigrationFlow::SetCurrentState(MigrationState state) {
  flow->currentState = state;
  flow->onStateChanged.Raise(state);
}

Event<MigrationState>& MigrationFlow::OnStateChanged() { return flow->onStateChanged; }
const std::string& MigrationFlow::Social() { return flow->social; }
const List<DevicePlayer>& MigrationFlow::DevicePlayers() { return flow->devicePlayers; }

const MigrationFlow::Settings* MigrationFlow::CurrentSettings() {
  return flow->settings ? &*flow->settings : nullptr;
}

void MigrationFlow::Show(Settings settings) {
  flow->settings = std::move(settings);
  SetCurrentState(MigrationState::Start);
}

Task<> MigrationFlow::StartMigration(Action<float> onProgress) {
  auto* manager = Manager();
  if (!manager) co_return;
  flow->startedMigration = true;
  SetCurrentState(MigrationState::Progress);
  manager->OnStartMigration();
  const bool success = co_await manager->StartMigration(onProgress);
  if (success) {
    SetCurrentState(MigrationState::Complete);
  } else {
    auto* still = Manager();
    SetCurrentState(still && still->HasAlreadyMigrated() ? MigrationState::FailAlreadyMigrated
                                                         : MigrationState::Fail);
  }
}

Task<> MigrationFlow::WaitForPlayer(MigrationState state, std::string social) {
  if (social == "Facebook" || social == "Apple") {
    flow->social = social;
    SetCurrentState(state);
    flow->socialConfirmTask = TaskCompletionSource<bool>();
    const auto answer = flow->socialConfirmTask->GetTask();
    co_await answer;
  }
  SetCurrentState(MigrationState::Progress);
}

Task<> MigrationFlow::SocialLoginConfirm(std::string social) {
  return WaitForPlayer(MigrationState::SocialLogin, std::move(social));
}

Task<> MigrationFlow::SocialLoginError(std::string social) {
  return WaitForPlayer(MigrationState::SocialFail, std::move(social));
}

void MigrationFlow::OnSocialLoginConfirm() {
  if (flow->socialConfirmTask) TaskCompletionSource(*flow->socialConfirmTask).TrySetResult(true);
}

Task<> MigrationFlow::OnClose(bool success) {
  if (CurrentState() == MigrationState::DevicePlayers) {
    if (auto* manager = Manager()) {
      if (flow->startedMigration) {
        manager->OnClose(success);
      } else {
        manager->OnCloseDevicePlayers();
      }
    }
  } else if (CurrentState() == MigrationState::Complete) {
    if (auto* manager = Manager()) {
      List<DevicePlayer> players = co_await manager->GetDevicePlayers();
      if (!players.IsEmpty()) {
        SetDevicePlayers(std::move(players));
      } else if (auto* still = Manager()) {
        still->OnClose(success);
      }
    }
  }
  flow->startedMigration = false;
}

void MigrationFlow::SetDevicePlayers(List<DevicePlayer> devicePlayers) {
  flow->devicePlayers = std::move(devicePlayers);
  SetCurrentState(MigrationState::DevicePlayers);
}

void MigrationFlow::CancelMigration() {
  if (auto* manager = Manager()) manager->OnCancelMigration();
}

void MigrationFlow::ContactUs() {
  if (auto* manager = Manager()) manager->ContactUs();
}

std::string MigrationFlow::GetGSUsername() {
  auto* manager = Manager();
  return manager ? manager->GetGSUsername() : std::string();
}

std::string MigrationFlow::GetCurrentUsername() {
  auto* manager = Manager();
  return manager ? manager->GetCurrentUsername() : std::string();
}

std::string MigrationFlow::Localize(const std::string& key) {
  auto* manager = Manager();
  return manager ? manager->Localize(key) : std::string();
}

void MigrationFlowPopupPanel::SetText(const Handle<Text>& text, const std::string& key) {
  if (!text || key.empty()) return;
  if (const std::string localized = MigrationFlow::Localize(key); !localized.empty()) {
    text->SetText(Text::Literal(localized));
  }
}

void MigrationFlowPopupPanel::SetTranslation(const MigrationFlowTranslationPopup* popup) {
  if (!popup) return;
  SetText(textTile, popup->title);
  SetText(textDescription1, popup->description1);
  SetText(textDescription2, popup->description2);
  SetText(textDescription3, popup->description3);
  SetText(textButtonOk, popup->buttonOk);
  SetText(textButtonCancel, popup->buttonCancel);
}

void MigrationFlowPopupPanelStart::SetTranslation(const MigrationFlowTranslationPopup* popup) {
  MigrationFlowPopupPanel::SetTranslation(popup);
  ShowName(textUsername, MigrationFlow::GetGSUsername());
}

void MigrationFlowPopupPanelFailAlreadyMigrated::SetTranslation(
    const MigrationFlowTranslationPopup* popup) {
  MigrationFlowPopupPanel::SetTranslation(popup);
  ShowName(textUsername, MigrationFlow::GetCurrentUsername());
}

void MigrationFlowPopupPanelProgress::SetTranslation(const MigrationFlowTranslationPopup* popup) {
  MigrationFlowPopupPanel::SetTranslation(popup);
  SetProgress(0);
}

void MigrationFlowPopupPanelProgress::SetProgress(float progress) {
  if (slider) slider->SetValueWithoutNotify(progress);
  if (textProgress)
    textProgress->SetText(Text::Literal(Format("{0}%", RoundToInt(progress * 100.0))));
}

void MigrationFlowPopupPanelSocial::SetTranslation(const MigrationFlowTranslationPopup* popup) {
  MigrationFlowPopupPanel::SetTranslation(popup);
  if (!textDescription1) return;
  std::string format = popup ? MigrationFlow::Localize(popup->description1) : std::string();
  if (format.empty()) format = textDescription1->GetText();
  textDescription1->SetText(Text::Literal(Format(format, MigrationFlow::Social())));
}

void MigrationPopupDevicePlayers::Start() {
  if (const auto* settings = MigrationFlow::CurrentSettings()) {
    SetTranslation(settings->GetTranslation(MigrationState::DevicePlayers));
  }
}

void MigrationPopupDevicePlayers::SetTranslation(const MigrationFlowTranslationPopup* popup) {
  if (!popup) return;
  SetText(textTile, popup->title);
  SetText(textDescription1, popup->description1);
  SetText(textDescription2, popup->description2);
  SetText(textButtonOk, popup->buttonOk);
}

void MigrationPopupDevicePlayers::OnEnable() {
  const auto& players = MigrationFlow::DevicePlayers();
  const auto* settings = MigrationFlow::CurrentSettings();
  const std::string levelKey = settings ? settings->translations.devicePlayersLevel : "";
  const std::string levelFormat = levelKey.empty() ? "" : MigrationFlow::Localize(levelKey);
  for (int i = 0; i < playerGraphicInfo.Count(); ++i) {
    const PlayerGraphicInfo& row = playerGraphicInfo[i];
    if (i >= players.Count()) {
      if (row.playerObject) row.playerObject.SetActive(false);
      continue;
    }
    const DevicePlayer& player = players[i];
    if (row.displayName) row.displayName->SetText(Text::Literal(player.displayName));
    if (row.level) {
      row.level->SetText(Text::Literal(levelFormat.empty() ? ToText(player.level)
                                                           : Format(levelFormat, player.level)));
    }
    if (row.fbIcon) row.fbIcon.SetActive(false);
    if (row.appleIcon) row.appleIcon.SetActive(false);
    if (Contains(player.social, "FB")) {
      if (row.fbIcon) row.fbIcon.SetActive(true);
    } else if (Contains(player.social, "AP")) {
      if (row.appleIcon) row.appleIcon.SetActive(true);
    }
    if (row.playerObject) row.playerObject.SetActive(true);
  }
}

void MigrationFlowPopup::OnEnable() {
  SetState(MigrationFlow::CurrentState()).Forget();
  MigrationFlow::OnStateChanged().Subscribe(
      this, [this](MigrationState state) { SetState(state).Forget(); });
}

void MigrationFlowPopup::OnDisable() { MigrationFlow::OnStateChanged().Unsubscribe(*this); }

void MigrationFlowPopup::StartMigration() {
  MigrationFlow::StartMigration({this,
                                 [this](float progress) {
                                   const int index =
                                       static_cast<int>(MigrationFlow::CurrentState());
                                   if (index < panels.Count() && panels[index]) {
                                     panels[index]->SetProgress(progress);
                                   }
                                 }})
      .Forget();
}

Task<> MigrationFlowPopup::SetState(MigrationState state) {
  const int index = static_cast<int>(state);
  if (index < 0 || index >= panels.Count()) co_return;
  if (const auto panel = panels[index]) {
    co_await NextFrame();
    const auto* settings = MigrationFlow::CurrentSettings();
    if (panel) panel->SetTranslation(settings ? settings->GetTranslation(state) : nullptr);
  }
  for (int i = 0; i < panels.Count(); ++i) {
    if (panels[i]) panels[i]->GetNode().SetActive(i == index);
  }
}

}  // namespace tresk::accounts
