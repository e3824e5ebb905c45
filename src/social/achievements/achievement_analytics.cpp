#include "social/achievements/achievement_analytics.h"

#include <utility>

#include "analytics/external/analytics_wrapper.h"
#include "data/services/statistic_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "social/achievements/achievements.h"

namespace tresk::social {

void AchievementAnalytics::OnEnable() {
  if (const auto statistics = Services::GetIfRegistered<data::ITreskKorvexStatisticService>()) {
    statistics->StatisticsUpdated.Subscribe(this, &AchievementAnalytics::OnStatisticsUpdated);
  }
}

void AchievementAnalytics::OnDisable() {
  if (const auto statistics = Services::GetIfRegistered<data::ITreskKorvexStatisticService>()) {
    statistics->StatisticsUpdated.Unsubscribe(*this);
  }
  seen_ = nullptr;
}

void AchievementAnalytics::OnStatisticsUpdated() {
  const auto user = data::CurrentUser();
  if (!user) return;
  // The first push of a player is what she had already.
  const auto before = std::exchange(seen_, user->Snapshot());
  if (!before || before->UserId != user->UserId) return;
  const auto analytics = ServiceLocator::ExternalAnalytics();
  if (!analytics) return;
  for (const auto& title : AchievementData::NewlyUnlocked(*before, *user)) {
    analytics->AchievementUnlocked(title);
  }
}

}  // namespace tresk::social
