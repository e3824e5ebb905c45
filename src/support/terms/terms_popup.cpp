/*
 * Runs the popup that asks for the terms. Start checks the settings, copies those of the flow, and
 * fills in texts and links; it relies on what TermsAndConditions::Show stored before this scene
 * was loaded. Accept posts the consent, notes in the preferences whether the service answered, and
 * goes on to the next scene either way.
 */
#include "support/terms/terms_popup.h"

#include "platform/base/log.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/preferences.h"
#include "platform/sdk/device_services.h"
#include "support/scenes.h"
#include "support/terms/legal_pages.h"

namespace tresk::support {
namespace {

// Set once the player has accepted, whether or not the service has heard of it.
constexpr std::string_view kSeen = "Seen";
// 1 once the service has answered the consent, 0 while that is still open.
constexpr std::string_view kAccepted = "Accepted";

// The service's address wins over the configured one. If both are empty the error is logged and
// the empty address returned, with which OpenLegalPage goes straight to the shipped copy.
std::string ChooseUrl(const ConsentStatus& current, const std::string& own, std::string_view what) {
  const std::string& url = current.url.empty() ? own : current.url;
  if (url.empty()) LogError("Missing {0}", what);
  return url;
}

}  // namespace

const TermsAndConditionsSettings::TranslationPair& TermsAndConditionsSettings::GetLanguage(
    std::string_view language) const {
  if (const int index = Languages().IndexOf(language); index >= 0) return translations[index];
  // A match is certain only after ValidateInternal, which requires the default to be one of the
  // pairs.
  return translations.First(
      [&](const auto& pair) { return pair.translation == defaultTranslation; });
}

void TermsAndConditionsSettings::ValidateInternal() const {
  // Has to come first: an unset default would match a pair whose translation is missing too.
  if (!defaultTranslation) throw InvalidOperationError("Default Translation not set");
  if (!translations.Any([&](const auto& pair) { return pair.translation == defaultTranslation; })) {
    throw InvalidOperationError(
        "Invalid Default Translation. must be one of the defined languages");
  }
  if (Languages().Distinct().Count() != translations.Count()) {
    throw InvalidOperationError("Duplicate Language in translation");
  }
  for (const auto& pair : translations) {
    if (pair.translation) continue;
    throw InvalidOperationError(Format("Missing translation for language {0}", pair.language));
  }
}

void TermsAndConditionsPopup::Start() {
  content.SetActive(true);
  spinner.SetActive(false);
  // Comes before the copy below, which dereferences the flow's settings without a check.
  CheckSettings();
  currentSettings_ = **TermsAndConditions::settings;
  Fill();
  // Seen 1 with Accepted 0 means that an earlier consent got no answer, so it is posted without
  // another tap. If both are 1, the popup waits for the player. This follows Fill because the post
  // needs the language and both addresses.
  if (Preferences::GetInt(Key(kSeen)) && !Preferences::GetInt(Key(kAccepted))) {
    AcceptButtonClicked();
  }
}

void TermsAndConditionsPopup::CheckSettings() const {
  if (!settings) throw InvalidOperationError("Missing Settings");
  settings->ValidateInternal();
  const auto& flow = *TermsAndConditions::settings;
  if (!flow) {
    throw InvalidOperationError(
        "You need to load this scene with 'TermsAndConditions.Show(settings)'");
  }
  // Both lists are sorted first, so only their content counts: English, German matches German,
  // English. A language missing from the flow would otherwise get the links of its first entry.
  if (settings->Languages().OrderBy() != flow->Languages().OrderBy()) {
    throw InvalidOperationError(
        Format("Languages don't match. must be exactly [{0}]", Join(", ", settings->Languages())));
  }
}

void TermsAndConditionsPopup::Fill() {
  const auto& pair = settings->GetLanguage(Device::SystemLanguage());
  language_ = pair.language;
  // Looked up by the language chosen above, not the device's, so that texts and links agree after
  // a fallback too.
  const auto& entry = currentSettings_.GetLanguage(language_);
  const auto& status = *TermsAndConditions::consentStatus;
  urlTerms_ = ChooseUrl(status.termsConditions, entry.terms, "Terms and Conditions URL");
  urlPolicy_ = ChooseUrl(status.privacyPolicy, entry.policy, "Privacy Policy URL");

  // The pair's translation is dereferenced even when there is an override, so it must be set in
  // every pair.
  const auto texts = entry.overrideTranslation.ValueOr(*pair.translation);
  title->SetText(Localization::Text(texts.title));
  description->SetText(Localization::Text(texts.description));
  terms->SetText(Localization::Text(texts.terms));
  policy->SetText(Localization::Text(texts.policy));
  accept->SetText(Localization::Text(texts.accept));
}

void TermsAndConditionsPopup::Link1ButtonClicked() { OpenLegalPage(urlTerms_, "terms").Forget(); }

void TermsAndConditionsPopup::Link2ButtonClicked() {
  OpenLegalPage(urlPolicy_, "privacy").Forget();
}

Routine TermsAndConditionsPopup::Accept() {
  // Both are written before the request, so if the game is closed while waiting, the next start of
  // the popup posts the consent again.
  Preferences::SetInt(Key(kSeen), 1);
  Preferences::SetInt(Key(kAccepted), 0);
  content.SetActive(false);
  spinner.SetActive(true);
  const PostConsentArgs consent{currentSettings_.EndPoint(), language_, urlTerms_, urlPolicy_};
  // A response that could be read is enough; what it says is not looked at.
  if (co_await TermsAPI::PostConsent(consent)) Preferences::SetInt(Key(kAccepted), 1);
  ReplaceScene(*this, currentSettings_.nextScene);
}

// With "legal" as the configured key, this gives "legal/Seen". It needs the flow's settings to
// have been copied.
std::string TermsAndConditionsPopup::Key(std::string_view part) const {
  return Format("{0}/{1}", currentSettings_.playerPrefsKey, part);
}

}  // namespace tresk::support
