/*
 * Decides when the recurring piggy hint is due and remembers in the preferences what a player has
 * seen. Evaluate and HasPiggyToRedeem both judge by the cached piggy bank and its configuration,
 * or by the user's notifications when nothing is cached; of the two, only Evaluate looks at
 * today's mark and sets it. SetPiggySeen leaves separate marks for a full piggy and for its last
 * stretch, tied to that piggy's start date.
 */
#include "monetization/piggy/piggy_hints.h"

#include "cloud/i_user_manager.h"
#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "monetization/gifts/gift_shop_controller.h"
#include "monetization/piggy/piggy_config.h"
#include "platform/base/format.h"

namespace tresk::monetization {
namespace {

// Without padding, 5 March 2024 gives "5_3_2024". The text is only compared for equality, so it
// needs no sortable order.
std::string Today() {
  const DateTime now = TrustedUtcNow();
  return Format("{0}_{1}_{2}", now.Day(), now.Month(), now.Year());
}

Ref<PiggyConfigData> ConfigOf(const std::string& piggyId) {
  return SyncPiggyConfigs().FirstOrDefault(
      [&](const Ref<PiggyConfigData>& config) { return config->Id() == piggyId; });
}

bool HasPiggyNotification() {
  const auto user = data::CurrentUser();
  return user && user->GetNotificationCount("PiggyBank", TrustedUtcNow()) >= 1;
}

}  // namespace

// The player's id is part of the key, so two players on one device do not hide each other's hints.
std::string PiggyRecurrentHintCondition::SeenTodayKey() const {
  return Format("PiggyTODAYHintSeen_{0}_{1}", piggyId, data::CurrentUserId());
}
std::string PiggyRecurrentHintCondition::SeenFullKey() const {
  return Format("PiggyFullHintSeen_{0}_{1}", piggyId, data::CurrentUserId());
}
std::string PiggyRecurrentHintCondition::SeenEndOfMonthKey() const {
  return Format("PiggyEOMHintSeen_{0}_{1}", piggyId, data::CurrentUserId());
}

bool PiggyRecurrentHintCondition::Evaluate() {
  const auto layout =
      data::RemoteConfig() ? data::RemoteConfig()->SyncTreskLayoutConfig() : nullptr;
  if (layout && layout->IsHomeModeLegacy()) return false;
  // The gift shop's own introduction comes first.
  if (!GiftShopAllowsOtherHints()) return false;
  const auto users = ServiceLocator::UserManager();
  const auto cached = users ? users->GetCachedPiggyBank(piggyId) : Optional<cloud::PiggyBank>();
  if (cached) {
    const auto config = ConfigOf(piggyId);
    if (!config) return false;
    // Being full or near the end is enough by itself. A piggy that is neither returns before today
    // is marked, so the hint can still come later the same day.
    if (!config->IsFull(*cached) && !EndOfMonth(*cached, *config)) return false;
    if (PiggySeenToday()) return false;
  } else if (PiggySeenToday() || !HasPiggyNotification()) {
    return false;
  }
  SetPiggySeenToday();
  return true;
}

bool PiggyRecurrentHintCondition::HasPiggyToRedeem() const {
  const auto users = ServiceLocator::UserManager();
  const auto cached = users ? users->GetCachedPiggyBank(piggyId) : Optional<cloud::PiggyBank>();
  if (!cached) return HasPiggyNotification();
  const auto config = ConfigOf(piggyId);
  return config && (config->IsFull(*cached) || EndOfMonth(*cached, *config));
}

bool PiggyRecurrentHintCondition::EndOfMonth(const cloud::PiggyBank& piggy,
                                             const PiggyConfigData& config) const {
  // With an end at midnight on 1 June and 2,880 minutes of balloon time, this holds from midnight
  // on 30 May up to, but not including, the end.
  const DateTime now = TrustedUtcNow();
  const DateTime end = piggy.EndDate();
  return now >= end - config.HintBalloonTimeBeforeEnd() && now < end;
}

bool PiggyRecurrentHintCondition::PiggySeenToday() const {
  return SelectablePrefs::GetString(SeenTodayKey()) == Today();
}

void PiggyRecurrentHintCondition::SetPiggySeenToday() {
  SelectablePrefs::SetString(SeenTodayKey(), Today());
}

void PiggyRecurrentHintCondition::SetPiggySeen() { MarkSeen().Forget(); }

Promise<> PiggyRecurrentHintCondition::MarkSeen() {
  const auto piggy = co_await ServiceLocator::UserManager()->GetPiggyBank(piggyId);
  const auto config = ConfigOf(piggyId);
  if (!piggy || !config) co_return;
  // Near the end the full mark is set too, so a piggy that fills up after this hint already counts
  // as seen. A full piggy that is not near its end leaves the end-of-month mark open.
  if (EndOfMonth(*piggy, *config)) {
    SetPiggySeen(*piggy, SeenEndOfMonthKey());
    SetPiggySeen(*piggy, SeenFullKey());
  } else if (config->IsFull(*piggy)) {
    SetPiggySeen(*piggy, SeenFullKey());
  }
}

void PiggyRecurrentHintCondition::SetPiggySeen(const cloud::PiggyBank& piggy,
                                               const std::string& key) const {
  // The start date's ticks stand for this one piggy: a successor with another start no longer
  // matches, and PiggySeen answers false without a key being cleared.
  SelectablePrefs::SetString(key, ToText(piggy.StartDate().Ticks()));
}

bool PiggyRecurrentHintCondition::PiggySeen(const cloud::PiggyBank& piggy,
                                            const std::string& key) const {
  return SelectablePrefs::GetString(key) == ToText(piggy.StartDate().Ticks());
}

}  // namespace tresk::monetization
