/*
 * Ties controls to preferences in both directions. Each binding registers one handler on filling_,
 * which loads the preference into the control, and one on the control, which stores a change at
 * once. Fill raises filling_, sets which optional rows are visible and, where the felt may be
 * chosen, leaves the snap to the stored page to the scroll's InitDone event. The remaining methods
 * answer buttons: leaving, skipping the tutorial, consent and the legal pages.
 */
#include "home/settings/settings_filler.h"

#include "cloud/i_user_manager.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/play_settings.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "ftue/actions/confirm_skip_tutorial.h"
#include "home/settings/settings_controller.h"
#include "match/end_game/end_game_ui.h"
#include "match/rooms/i_current_room.h"
#include "match/scene/game_settings_controller.h"
#include "match/table/table_objects.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/static.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/settings.h"
#include "support/consent/consent_service.h"
#include "support/terms/legal_pages.h"

namespace tresk::home {
namespace {

// The setting holds a pattern, and the current language code is put in its placeholder.
std::string DefaultAddress(std::string_view setting) {
  return Format(Settings::Get(setting), Localization::LanguageCode());
}

}  // namespace

// The player is checked before the table's kind: a currencies user is refused even at a training
// table, while another player is accepted there whatever the material.
bool SettingsFiller::FeltChoiceAllowed(const data::TableConfig* table, bool currenciesUser) {
  if (!table || currenciesUser) return false;
  return table->playMode == data::PlayMode::SinglePlayer ||
         table->playMode == data::PlayMode::Training ||
         table->material == data::TableConfig::MATERIAL_TABLE_0;
}

void SettingsFiller::Bind(navigation::MultiChoice& choice, BetterPersistentInt& setting) {
  // The handlers keep references, so both the control and the setting must outlive their
  // subscriptions.
  filling_.Subscribe(choice, [&] { choice.SetValue(setting); });
  choice.onValueChanged.Subscribe(this, [&setting](int index) { setting.SetValue(index); });
}

void SettingsFiller::BindOrientation(navigation::MultiChoice& choice) {
  // The controller is looked up at each use. The reference return type matters: with a plain auto
  // the lambda would return a copy, and SetValue would not reach the controller's own property.
  const auto orientation = [this]() -> auto& {
    return ContainerOf(GetNode()).Resolve<SettingsController>()->Orientation;
  };
  filling_.Subscribe(choice, [&choice, orientation] { choice.SetValue(orientation()); });
  choice.onValueChanged.Subscribe(this, [orientation](int) { orientation().SetValue(0); });
}

void SettingsFiller::Inject(Container& container) {
  room = container.TryResolve<match::ICurrentRoom>();
  endGameUI = container.TryResolve<match::EndGameUI>();
}

void SettingsFiller::Fill() {
  if (consentButton) consentButton.SetActive(true);
  filling_.Raise();
  // Without the remote record the hint row is hidden, just as when the record turns hints off.
  if (hintRow) {
    const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig();
    hintRow.SetActive(timeouts && timeouts->hintSystemEnabled);
  }
  if (orientationRow) orientationRow.SetActive(false);
  for (const auto& tabs : {tabsPortrait, tabsLandscape}) {
    if (tabs) tabs->SelectTabInstant(0);
  }
  if (!tableSelectorContainer) return;
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  // No room means no felt choice, while a missing user counts as one who does not play for
  // currencies.
  const bool allowed =
      room && FeltChoiceAllowed(room->Table().Get(), user && user->IsCurrenciesUser);
  tableSelectorContainer.SetActive(allowed);
  if (!allowed || !table) return;
  // Fill can run many times on the same scroll; removing the handler first keeps it subscribed
  // once.
  table->InitDone.Unsubscribe(this, &SettingsFiller::InitTableScroll);
  table->InitDone.Subscribe(this, &SettingsFiller::InitTableScroll);
}

void SettingsFiller::InitTableScroll() {
  const int index = Singleton<data::PlaySettings>().Table;
  const List<Node> pages = table->ActiveChildren();
  // Subscribed before the range check, so that later snaps are stored even when the saved index
  // has no page, such as index 5 with five pages.
  table->OnSnap.Unsubscribe(this, &SettingsFiller::OnTableChanged);
  table->OnSnap.Subscribe(this, &SettingsFiller::OnTableChanged);
  if (!pages.HasIndex(index)) return;
  table->SnapInstant(index);
  // A page that was in the middle already is not announced again.
  OnTableChanged(index, pages[index]);
}

void SettingsFiller::OnTableChanged(int elementIndex, Node) {
  Singleton<data::PlaySettings>().Table.SetValue(elementIndex);
  // The choice is stored above this test, so a layout without a name label still saves it.
  if (!tableName) return;
  const auto& felts = match::TableGraphic::All();
  // The felt's name is both the text key and the fallback, so an untranslated felt shows its raw
  // name. An index outside the list gets the general table text.
  tableName->SetText(elementIndex >= 0 && elementIndex < felts.Count()
                         ? Localization::TextOr(felts[elementIndex].name, felts[elementIndex].name)
                         : Localization::Text("settingsTable"));
}

Node SettingsFiller::GetTableElementFromPref(int index) const {
  const List<Node> pages = table->ActiveChildren();
  if (pages.IsEmpty()) return {};
  return index >= 0 && index < pages.Count() ? pages[index] : pages[0];
}

// The match's menu decides, and asks in its own card before a match with a stake or a tutorial
// is left: there is one way out of a match.
void SettingsFiller::OnLeaveClicked() {
  if (const auto menu = GetNode().Get<match::GameSettingsController>()) menu->LeaveClicked();
}

void SettingsFiller::OnSkipClicked() {
  // A tutorial table always asks first, and so does any other table until the first-time flow is
  // completed. Otherwise the end-of-game screen's back action takes over.
  if (room->Table()->playMode != data::PlayMode::Tutorial && navigation::FirstTimeFlowCompleted()) {
    endGameUI->BackButton();
    return;
  }
  ConfirmSkip().Forget();
}

// The menu may still be coming in when it is tapped.
Task<> SettingsFiller::ConfirmSkip() {
  const auto navigator = ServiceLocator::Navigator();
  co_await navigator->WaitUntilUnlocked();
  co_await navigator->Open(ftue::kConfirmSkipTutorialPopup);
}

Task<> SettingsFiller::EditConsent() {
  support::ConsentHelper::ApplyConsent(
      co_await Services::Get<support::IConsentService>()->ShowConsentPopup());
}

void SettingsFiller::OpenPrivacyPolicy() {
  const auto links = data::RemoteConfig()->SyncLinksConfig();
  const std::string url = links ? links->PrivacyPolicyUrl() : "";
  // The remote address comes first; when the record is missing or its address is empty, the one
  // from the local settings is used.
  support::OpenLegalPage(url.empty() ? DefaultAddress("terms.policyUrl") : url, "privacy").Forget();
}

void SettingsFiller::OpenTermsAndConditions() {
  // Here a localized text can replace the address from the settings, and the remote configuration
  // is not consulted.
  support::OpenLegalPage(
      Localization::TextOr("TermsAndConditionsUrl", DefaultAddress("terms.termsUrl")), "terms")
      .Forget();
}

}  // namespace tresk::home
