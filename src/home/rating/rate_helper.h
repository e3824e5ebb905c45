#pragma once

#include <string>

#include "data/config/records/app_configs.h"

namespace tresk::home {

/// How long to wait between two requests for a rating. The days index counts the requests so far,
/// and picks the wait from the remote configuration.
class RateHelper {
 public:
  static constexpr int defaultDaysToAdd = 10;
  static constexpr int defaultMinutesToAdd = 0;
  /// The days index of a player who went to the store in the older flow.
  static constexpr int kNeverAgain = -1;
  static constexpr int kConfirmVersion = 0;
  static constexpr int kOneTapVersion = 1;

  static Ref<const data::SerializationRatePopupConfig> Config();

  /// Whether the wait is over.
  static bool CheckDays();
  static bool HasRated();
  static std::string GetPrefKey();
  static int GetDaysIndex();
  static void SetDaysIndex(int newVal);

  /// Starts the next wait.
  static void RecordShowing();
  static void WaitLongest();
};

}  // namespace tresk::home
