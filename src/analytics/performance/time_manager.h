#pragma once

#include <cstdint>
#include <string>

namespace tresk::analytics {

/// Stopwatches by name, on game time.
struct AnalyticsV3_TimeManager {
  /// Starts again if it is running.
  static void StartTimer(const std::string& id);
  /// Reports the seconds as the benchmark `analyticsId`. Does nothing unless it is running.
  static void EndTimer(const std::string& id, bool withDebug, bool sendAnalytics,
                       const std::string& analyticsId, const std::string& analyticsTarget);
  /// In milliseconds.
  static int64_t Now();
};

}  // namespace tresk::analytics
