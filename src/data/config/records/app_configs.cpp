/*
 * Reads the app-wide settings records and turns some of their raw text into typed values. Fields
 * fills the members under the server's keys, and the getters interpret them at each call, so
 * nothing derived is stored. Durations and dates are therefore parsed when they are asked for, not
 * when the record is loaded.
 */
#include "data/config/records/app_configs.h"

#include "backend/records/date_range.h"
#include "backend/records/duration.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/services/device.h"

namespace tresk::data {

void AccountDeletionConfig::Fields(Archive& field) {
  field("featureEnabled", featureEnabled);
  field("deletionDelay", deletionDelay);
}

TimeSpan AccountDeletionConfig::DeletionDelay() const {
  return backend::Duration::Parse(deletionDelay);
}

void SelectableStoreConfig::Fields(Archive& field) {
  field("androidStoreName", androidStoreName);
  field("iosStoreName", iosStoreName);
}

void TreskLayoutConfig::Fields(Archive& field) {
  field("homeMode", homeMode);
  field("playNowMode", playNowMode);
}

TreskLayoutHomeMode TreskLayoutConfig::HomeModeProperty() const {
  using enum TreskLayoutHomeMode;
  // Text that names no mode and the literal "unknown" end up alike, and both take the fallback
  // below.
  const auto mode = TryParseEnum<TreskLayoutHomeMode>(homeMode).ValueOr(unknown);
  if (mode != unknown) return mode;
  ServiceLocator::Log()->Verbose("No tresk layout found. Fallback to default layout: {0}",
                                 home_2020);
  return home_2020;
}

void LinksConfig::Fields(Archive& field) {
  field("privacyPolicyIt", privacyPolicyIt);
  field("privacyPolicyEn", privacyPolicyEn);
  field("lootBoxes", lootBoxes);
}

const std::string& LinksConfig::PrivacyPolicyUrl() const {
  // Every language but Italian gets the English page. The result refers into this record, so it
  // must not be kept longer than the record.
  return Device::SystemLanguage() == "Italian" ? privacyPolicyIt : privacyPolicyEn;
}

void SerializationLoginSocialConfig::Fields(Archive& field) {
  field("tokens", tokens);
  field("appleSignInEnabled", appleSignInEnabled);
  field("delayForHardreset", delayForHardreset);
  field("dayLoginScreenForced", dayLoginScreenForced);
  field("dailyTimesLoginScreenForced", dailyTimesLoginScreenForced);
}

void KorvexFacebookConfig::Fields(Archive& field) {
  field("userPicUrlDurationDays", userPicUrlDurationDays);
}

void KorvexTranslationConfig::Fields(Archive& field) {
  field("Italian", Italian);
  field("English", English);
  field("German", German);
}

// Each key is read on its own. A file that gives only "daysCount" still pairs it with the six
// initial values of `minutesCount`, so a change in the number of steps needs both lists.
void SerializationRatePopupConfig::Fields(Archive& field) {
  field("daysCount", daysCount);
  field("minutesCount", minutesCount);
  field("hideButton", hideButton);
  field("minStarsToSendEmail", minStarsToSendEmail);
  field("minMatchToShow", minMatchToShow);
  field("prefKey", prefKey);
  field("version", version);
  field("minRatingToShow", minRatingToShow);
  field("prefKeyRating", prefKeyRating);
}

// This struct has no configuration type of its own, so it cannot be requested through GetConfig or
// Sync. If the file gives neither key, the initial dates span exactly seven days.
void SerializationQuickMatchesConfig::Fields(Archive& field) {
  field("from", from);
  field("to", to);
}

DateTime SerializationQuickMatchesConfig::From() const {
  return backend::DateRange::ParseStringToDate(from);
}

DateTime SerializationQuickMatchesConfig::To() const {
  return backend::DateRange::ParseStringToDate(to);
}

void SerializationThemedUI::Fields(Archive& field) { field("themeId", themeId); }

}  // namespace tresk::data
