/*
 * Turns statistics updates into pairs of the player before and now for one listener, keeping the
 * latest snapshot as the baseline for the next pair.
 */
#include "social/achievements/statistics_pushes.h"

#include <utility>

#include "data/services/statistic_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/services.h"
#include "platform/engine/scene/component.h"

namespace tresk::social {

void StatisticsPushes::Follow(const Component& owner, Ref<data::TreskUser> start, Heard heard) {
  heard_ = std::move(heard);
  last_ = std::move(start);
  if (const auto statistics = Services::GetIfRegistered<data::ITreskKorvexStatisticService>()) {
    statistics->StatisticsUpdated.Subscribe(&owner, [this] { Pushed(); });
  }
}

void StatisticsPushes::Stop(const Component& owner) {
  if (const auto statistics = Services::GetIfRegistered<data::ITreskKorvexStatisticService>()) {
    statistics->StatisticsUpdated.Unsubscribe(owner);
  }
  last_ = nullptr;
}

void StatisticsPushes::Pushed() {
  const auto user = data::CurrentUser();
  if (!user) return;
  // The baseline moves on before the listener runs, so a gain is reported once: from 10 wins,
  // pushes at 11 and 12 give 10 to 11, then 11 to 12.
  const auto before = std::exchange(last_, user->Snapshot());
  if (heard_) heard_(before, user);
}

}  // namespace tresk::social
