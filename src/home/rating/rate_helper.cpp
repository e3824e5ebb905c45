/*
 * Keeps the schedule of the rating requests in the preferences, as the time of the last showing
 * and an index into the configured waits. CheckDays adds the wait at that index to the last
 * showing and compares the sum with the present. RecordShowing restarts the clock and moves the
 * index one step on, up to the last.
 */
#include "home/rating/rate_helper.h"

#include "data/config/tresk_config.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"

namespace tresk::home {
namespace {

constexpr char kLastShownKey[] = "LastRatePopup";

DateTime LastShown() {
  try {
    return BetterPrefs::GetDateTime(kLastShownKey, DateTime::MinValue());
  } catch (const Error&) {
    // Written back, or the wait would start anew at every reading.
    BetterPrefs::SetDateTime(kLastShownKey, DateTime::Now());
    return DateTime::Now();
  }
}

// Clamps the index to the list: with steps 3, 7 and 30, index 5 gives 30 and -1 gives 3. Days and
// minutes are clamped apart, so their lists may differ in length.
int StepOf(const List<int>& steps, int index, int fallback) {
  return steps.IsEmpty() ? fallback : steps[std::clamp(index, 0, steps.Count() - 1)];
}

}  // namespace

Ref<const data::SerializationRatePopupConfig> RateHelper::Config() {
  return data::RemoteConfig()->SyncRatePopupConfig();
}

bool RateHelper::CheckDays() {
  const auto config = Config();
  const int index = GetDaysIndex();
  // Must come before StepOf, which would turn a negative index into the first step.
  if (index < 0 && config->version == kConfirmVersion) return false;
  const DateTime due = LastShown()
                           .AddDays(StepOf(config->daysCount, index, defaultDaysToAdd))
                           .AddMinutes(StepOf(config->minutesCount, index, defaultMinutesToAdd));
  return due <= DateTime::Now();
}

bool RateHelper::HasRated() { return SelectablePrefs::HasKey(GetPrefKey()); }

std::string RateHelper::GetPrefKey() {
  return Config()->prefKey.empty() ? "rateDaysIndex" : Config()->prefKey;
}

int RateHelper::GetDaysIndex() { return SelectablePrefs::GetInt(GetPrefKey()); }

void RateHelper::SetDaysIndex(int newVal) { SelectablePrefs::SetInt(GetPrefKey(), newVal); }

void RateHelper::RecordShowing() {
  BetterPrefs::SetDateTime(kLastShownKey, DateTime::Now());
  const int last = Config()->daysCount.Count() - 1;
  // With three steps the index runs 0, 1, 2 and stays at 2. Without steps it is written back
  // unchanged, which still creates the key that HasRated looks for.
  SetDaysIndex(last < 0 ? GetDaysIndex() : std::min(GetDaysIndex() + 1, last));
}

void RateHelper::WaitLongest() {
  if (!Config()->daysCount.IsEmpty()) SetDaysIndex(Config()->daysCount.Count() - 1);
}

}  // namespace tresk::home
