/*
 * Keeps the start times of recent matches in memory, and in the preferences whether a check is due
 * and when one was last passed. Each confirmed match drops the starts that have left the
 * configured interval and, if too many remain, makes the check due. The preference keys end in the
 * user's id, so players who share a device are told apart.
 */
#include "match/anti_auto_clicker/anti_auto_clicker_manager.h"

#include "cloud/i_user_manager.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"

namespace tresk::match {
namespace {

constexpr char kToShowKey[] = "ANTIAUTOCLICKER_TOSHOW_{0}";
constexpr char kShowTimeKey[] = "ANTIAUTOCLICKER_SHOWTIME_{0}";

std::string UserKey(std::string_view format) {
  return Format(format, ServiceLocator::UserManager()->CurrentUser()->UserId);
}

auto Config() { return data::RemoteConfig()->SyncGameTimeoutsConfig(); }

}  // namespace

void AntiAutoClickerManager::StartMatch() {
  const auto config = Config();
  if (!config->antiAutoClickerEnabled) return;
  const DateTime now = DateTime::Now();
  const DateTime windowStart =
      now.AddMinutes(-config->antiAutoClickerMatchesCheckIntervalTimeMinutes);
  matchStarts_.Add(now);
  matchStarts_.RemoveAll([&](DateTime start) { return start <= windowStart; });
  // With a limit of 5, the sixth start within the interval makes the check due.
  if (matchStarts_.Count() > config->antiAutoClickerMatches) SetToShow();
}

void AntiAutoClickerManager::SetToShow() {
  const DateTime now = DateTime::Now();
  // A player without a stored time counts as checked 100 days ago, so any shorter configured pause
  // has already run out.
  const DateTime shown = BetterPrefs::GetDateTime(UserKey(kShowTimeKey), now.AddDays(-100));
  if (shown.AddMinutes(Config()->antiAutoClickerUserShowFrequencyMinutes) <= now) {
    BetterPrefs::SetBool(UserKey(kToShowKey), true);
  }
}

void AntiAutoClickerManager::SetShowed() {
  BetterPrefs::SetDateTime(UserKey(kShowTimeKey), DateTime::Now());
  BetterPrefs::SetBool(UserKey(kToShowKey), false);
}

bool AntiAutoClickerManager::IsToShow() const {
  return Config()->antiAutoClickerEnabled && BetterPrefs::GetBool(UserKey(kToShowKey), false);
}

}  // namespace tresk::match
