/*
 * Reports newly unlocked achievements to the external analytics by comparing successive statistics
 * pushes while the component is enabled.
 */
#include "social/achievements/achievement_analytics.h"

#include "analytics/external/analytics_wrapper.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "social/achievements/achievements.h"

namespace tresk::social {

void AchievementAnalytics::OnEnable() {
  // The first push of a player is what she had already.
  pushes_.Follow(*this, nullptr,
                 [](const Ref<data::TreskUser>& before, const Ref<data::TreskUser>& now) {
                   // After a change of account the two snapshots belong to different players, so
                   // their differences are not unlocks.
                   if (!before || before->UserId != now->UserId) return;
                   const auto analytics = ServiceLocator::ExternalAnalytics();
                   // Unlocks that arrive while there is no analytics are dropped, not queued.
                   if (!analytics) return;
                   for (const auto& title : AchievementData::NewlyUnlocked(*before, *now)) {
                     analytics->AchievementUnlocked(title);
                   }
                 });
}

void AchievementAnalytics::OnDisable() { pushes_.Stop(*this); }

}  // namespace tresk::social
