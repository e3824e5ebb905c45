#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "foundation/services/loading_cover.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk::monetization {

struct SerializableInterstitialConfigs;

/// Decides at each moment of the match flow whether a full-screen ad is due, by the time since the
/// last one, and shows it. Every moment yields true only when an ad was shown and closed.
class InterstitialManager : public Component {
 public:
  static constexpr std::string_view APP_LAUNCH_TAG = "app_launch_int";
  static constexpr std::string_view GAME_START_TAG = "game_start_int";
  static constexpr int kTimeoutMilliseconds = 15000;

  bool debug = false;
  DateTime LastInterstitial = OldDate();
  Event<> OnInterstitialShown;
  Event<> OnInterstitialClosed;

  static DateTime OldDate() { return DateTime(2000, 1, 1); }

  Task<bool> ShowOnOpenApp();
  Task<bool> ShowOnContinue();
  Task<bool> ShowOnReMatch(bool isMulti);
  Task<bool> ShowOnLeftMatch();
  Task<bool> ShowOnMatchStarted();
  /// `dateTag`, when given, is stored as now once the mediation starts. While an ad loads, the
  /// loading screen shows its spinner, or nothing for a moment whose screen shows its own wait.
  Task<bool> PerformMediation(std::string action, std::string dateTag, int millisecondsTimeout,
                              LoadingCover::Shows shows = LoadingCover::Shows::Spinner);
  void PreloadAd();

  double getSecondsSinceLastInterstitial() const;
  static double getSecondsBetweenDates(DateTime d1, DateTime d2);
  static double getMinutesBetweenDates(DateTime d1, DateTime d2);
  static double getHoursBetweenDates(DateTime d1, DateTime d2);

  void OnDestroy() override;

 private:
  void EnsureInitialized();
  static DateTime StoredDate(std::string_view tag);
  Task<> Preload();
  Task<bool> Mediate(int millisecondsTimeout, LoadingCover::Shows shows);
  void InterstitialShown();
  void InterstitialClosed();

  bool initialized_ = false;
  bool isAdLoading_ = false;
  TaskCompletionSource<bool> tcsLoading_;
};

}  // namespace tresk::monetization
