/*
 * Keeps one start time per name in a map that every caller shares: StartTimer writes an entry and
 * EndTimer takes it out again, so a second EndTimer for the same name does nothing.
 */
#include "analytics/performance/time_manager.h"

#include "analytics/analytics_manager.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/static.h"

namespace tresk::analytics {
namespace {

const Static<OrderedMap<std::string, int64_t>> startTimes;

}  // namespace

void AnalyticsV3_TimeManager::StartTimer(const std::string& id) { startTimes->Set(id, Now()); }

void AnalyticsV3_TimeManager::EndTimer(const std::string& id, bool withDebug, bool sendAnalytics,
                                       const std::string& analyticsId,
                                       const std::string& analyticsTarget) {
  if (!startTimes->Contains(id)) return;
  const int64_t elapsed = Now() - startTimes->GetOr(id);
  startTimes->Remove(id);
  // The event carries seconds and the log line milliseconds: 1500 elapsed goes out as 1.5.
  if (const auto manager = ServiceLocator::Analytics(); manager && sendAnalytics) {
    manager->SendEvent_LogBenchmark(analyticsId, static_cast<double>(elapsed) / 1000,
                                    analyticsTarget);
  }
  if (withDebug) LogInfo("Duration of {0}: {1} ms", id, elapsed);
}

// The cast drops the fraction of a millisecond.
int64_t AnalyticsV3_TimeManager::Now() { return static_cast<int64_t>(Clock::Time() * 1000); }

}  // namespace tresk::analytics
