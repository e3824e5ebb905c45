/*
 * Measures frame rates, one counter for each id. Update adds up every frame, and a routine started
 * by StartFPS turns the sums into a sample twice a second until the time is up or the player
 * leaves the panel. Evaluate then reports, logs and stores the time of the report, which
 * WasReportedLately uses to hold back the next measurement of that panel for the same user.
 */
#include "analytics/performance/fps_manager.h"

#include "analytics/analytics_manager.h"
#include "analytics/performance/time_manager.h"
#include "analytics/suppliers.h"
#include "data/config/records/analytics_config.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/culture.h"
#include "platform/base/delay.h"

namespace tresk::analytics {
namespace {

using Sampling = AnalyticsV3_FPSManager::Sampling;

constexpr double kSecondsBetweenSamples = 0.5;

std::string LastReportKey(const Sampling& sampling) {
  return Format("FPS_FRAME_RATE_CALCULATION_{0}_ID_{1}", data::CurrentUserId(),
                sampling.analyticsPanelId);
}

// The interval is the sum of both settings, negative ones counting as 0: 1 hour and 30 minutes
// make 90 minutes, and a report exactly 90 minutes old still blocks. An interval of 0 or an empty
// panel id means no limit.
bool WasReportedLately(const Sampling& sampling) {
  const auto minutes = std::max<int64_t>(sampling.analyticsFrequencyMinutes, 0) +
                       60 * std::max<int64_t>(sampling.analyticsFrequencyHours, 0);
  if (sampling.analyticsPanelId.empty() || minutes == 0) return false;
  const DateTime now = DateTime::Now();
  try {
    // The fallback lies at least a year back, so a panel without a stored time counts as long
    // unreported.
    const DateTime last =
        BetterPrefs::GetDateTime(LastReportKey(sampling), now.Date().AddYears(-1));
    return (now - last).TotalMinutes() <= static_cast<double>(minutes);
  } catch (const Error&) {
    // A stored time that cannot be read is replaced by the present one, and this measurement goes
    // ahead.
    BetterPrefs::SetDateTime(LastReportKey(sampling), now);
    return false;
  }
}

bool IsPanelLeft(const Sampling& sampling) {
  return !sampling.analyticsPanelId.empty() &&
         ServiceLocator::Navigator()->CurrentPanel != sampling.analyticsPanelId;
}

}  // namespace

// Averages the frames since the last sample and resets both sums: frames of 50 and 25 give 37.5.
// There must be at least one frame, which Evaluate checks. A negative fpsMin means that there was
// no sample before.
float AnalyticsV3_FPSManager::FPSData::TakeSample() {
  const float sample = std::exchange(accum, 0) / static_cast<float>(std::exchange(frames, 0));
  fpsAvgTotal += sample;
  fpsTotal += 1;
  fpsMax = std::max(fpsMax, sample);
  fpsMin = fpsMin < 0 ? sample : std::min(fpsMin, sample);
  return sample;
}

// Needs at least one sample, since it divides by their number.
std::string AnalyticsV3_FPSManager::FPSData::ToString() const {
  return Format(Culture::Current(), "AvgFps:{0:F1}, MaxFps:{1:F1}, MinFps:{2:F1}, Duration:{3}ms",
                fpsAvgTotal / fpsTotal, fpsMax, fpsMin, sampling.durationMs);
}

void AnalyticsV3_FPSManager::StartPanelFpsTracking(const std::string& panelId) {
  const auto config = CurrentConfig();
  const auto entry = config ? config->GetAnalyticsFpsSceneConfigData(panelId) : std::nullopt;
  if (!entry || entry->status == "DISABLED") return;
  StartFPS(panelId, {.delaySeconds = static_cast<double>(entry->startDelayMs) / 1000,
                     .durationMs = entry->maxDurationMs,
                     .withDebug = true,
                     .sendAnalytics = true,
                     .analyticsId = "frame_rate",
                     .analyticsTarget = panelId,
                     .analyticsPanelId = panelId,
                     .analyticsMinDuration = entry->minDurationMs,
                     .analyticsFrequencyHours = entry->sendingFrequencyHours,
                     .analyticsFrequencyMinutes = entry->sendingFrequencyMinutes});
}

void AnalyticsV3_FPSManager::StartFPS(const std::string& id, const Sampling& sampling) {
  if (WasReportedLately(sampling)) return;
  FPSData& counter = fpsCounters[id];
  // A counter may already be running under this id; its routine is stopped before the counter is
  // overwritten, so that two never sample the same entry.
  counter.routine.Stop();
  // The clock starts here, so the initial delay counts towards the duration: a 2 second delay with
  // 5000 ms leaves about 3 seconds of sampling.
  counter = {.sampling = sampling, .start = AnalyticsV3_TimeManager::Now()};
  counter.routine = StartRoutine(FPS(id, sampling.delaySeconds));
}

void AnalyticsV3_FPSManager::Update() {
  // A frame without elapsed time is left out, as the rate below divides by it.
  if (Clock::DeltaTime() <= 0) return;
  for (auto& [id, counter] : fpsCounters) {
    counter.accum += Clock::TimeScale() / Clock::DeltaTime();
    ++counter.frames;
  }
}

// The id is taken by value because the routine outlives the call that started it.
Routine AnalyticsV3_FPSManager::FPS(std::string id, double delaySeconds) {
  if (delaySeconds != 0) co_await Delay(delaySeconds);
  while (Evaluate(id, fpsCounters.at(id))) co_await Delay(kSecondsBetweenSamples);
  fpsCounters.erase(id);
}

bool AnalyticsV3_FPSManager::Evaluate(const std::string& id, FPSData& counter) {
  // Nothing to average yet, so try again at the next interval.
  if (counter.frames == 0) return true;
  const float sample = counter.TakeSample();
  const Sampling& sampling = counter.sampling;
  // With a duration of 10000 and a minimum of 3000, leaving the panel at 2000 ends the measurement
  // unreported and without a stored time, so the next visit may measure again. Leaving at 4000
  // reports, as does staying beyond 10000.
  if (const int64_t elapsed = AnalyticsV3_TimeManager::Now() - counter.start;
      elapsed <= sampling.durationMs) {
    if (!IsPanelLeft(sampling)) return true;
    if (elapsed <= sampling.analyticsMinDuration) return false;
  }

  if (sampling.sendAnalytics) {
    ServiceLocator::Analytics()->SendEvent_LogBenchmark(sampling.analyticsId, sample,
                                                        sampling.analyticsTarget);
  }
  if (sampling.withDebug) LogInfo("FPS - {0}: {1}", id, counter.ToString());
  if (!sampling.analyticsPanelId.empty())
    BetterPrefs::SetDateTime(LastReportKey(sampling), DateTime::Now());
  return false;
}

}  // namespace tresk::analytics
