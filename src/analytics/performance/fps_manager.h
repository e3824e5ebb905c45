#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/services/located.h"
#include "platform/engine/scene/component.h"

namespace tresk::analytics {

/// Samples the frame rate while a panel is shown, and reports it as a benchmark:
/// `ServiceLocator::FpsManager()`. The configuration says which panels, for how long and how often.
class AnalyticsV3_FPSManager final : public Component {
 public:
  struct Sampling {
    double delaySeconds = 0;
    int64_t durationMs = 0;
    bool withDebug = false;
    bool sendAnalytics = false;
    /// The benchmark's metric and target.
    std::string analyticsId = {};
    std::string analyticsTarget = {};
    /// The panel that must stay shown, if any. Left within `analyticsMinDuration` milliseconds, it
    /// is not reported.
    std::string analyticsPanelId = {};
    int64_t analyticsMinDuration = 0;
    /// The least time between two reports of the panel for one player.
    int64_t analyticsFrequencyHours = 0;
    int64_t analyticsFrequencyMinutes = 0;
  };

  void StartPanelFpsTracking(const std::string& panelId);
  /// Starts again if that counter is running.
  void StartFPS(const std::string& id, const Sampling& sampling);

  void Update() override;

 private:
  struct FPSData {
    /// The mean rate of the frames since the last sample.
    float TakeSample();
    std::string ToString() const;

    Sampling sampling;
    int64_t start = 0;
    float accum = 0;
    int frames = 0;
    float fpsMax = 0;
    float fpsMin = -1;
    float fpsAvgTotal = 0;
    float fpsTotal = 0;
    RoutineHandle routine = {};
  };

  Routine FPS(std::string id, double delaySeconds);
  /// Returns whether the sampling goes on.
  static bool Evaluate(const std::string& id, FPSData& counter);

  std::map<std::string, FPSData> fpsCounters;
};

}  // namespace tresk::analytics

TRESK_LOCATED(FpsManager, analytics::AnalyticsV3_FPSManager)
