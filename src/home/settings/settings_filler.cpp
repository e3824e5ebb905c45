#include "home/settings/settings_filler.h"

#include "data/config/records/app_configs.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/device_services.h"
#include "support/consent/consent_service.h"

namespace tresk::home {
namespace {

std::string DefaultAddress(std::string_view setting) {
  return Format(Settings::Get(setting), Localization::LanguageCode());
}

}  // namespace

void SettingsFiller::Bind(navigation::MultiChoice& choice, BetterPersistentInt& setting) {
  filling_.Subscribe(choice, [&] { choice.SetValue(setting); });
  choice.onValueChanged.Subscribe(this, [&setting](int index) { setting.SetValue(index); });
}

void SettingsFiller::Fill() {
  filling_.Raise();
  const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig();
  hintRow.SetActive(timeouts && timeouts->hintSystemEnabled);
  tabsPortrait->SelectTabInstant(0);
}

Task<> SettingsFiller::EditConsent() {
  support::ConsentHelper::ApplyConsent(
      co_await Services::Get<support::IConsentService>()->ShowConsentPopup());
}

void SettingsFiller::OpenPrivacyPolicy() {
  const auto links = data::RemoteConfig()->SyncLinksConfig();
  const std::string url = links ? links->PrivacyPolicyUrl() : "";
  sdk::Links().Open(url.empty() ? DefaultAddress("terms.policyUrl") : url);
}

void SettingsFiller::OpenTermsAndConditions() {
  sdk::Links().Open(
      Localization::TextOr("TermsAndConditionsUrl", DefaultAddress("terms.termsUrl")));
}

}  // namespace tresk::home
