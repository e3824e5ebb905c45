#pragma once

#include <atomic>
#include <string>

#include "foundation/time/now_provider.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// The device's clock, corrected by a web server's date. It measures the difference when it wakes
/// and whenever the game resumes; a failed measurement leaves the last one in force.
class SafeDateTime : public Component, public INowProvider {
 public:
  /// `ReferenceWebsite()` when empty.
  std::string referenceWebsite;
  /// Whether the last measurement has ended, even if it failed.
  bool Safe = false;

  DateTime UtcNow() const override { return DateTime::UtcNow() + dateDelta_.load(); }

  void Awake() override { StartRoutine(GetSafe()); }
  void OnApplicationPause(bool paused) override;

 protected:
  virtual void OnMeasured() {}
  virtual void OnMeasurementFailed(const Error& error);

 private:
  Routine GetSafe();

  std::atomic<TimeSpan> dateDelta_;  // logs read the clock from other threads
};

/// The game's trusted clock, `ServiceLocator::NowProvider()`. Being offline is no error to it.
class GoogleNowProvider : public SafeDateTime {
 public:
  /// Whether it has ever learned a server's date.
  bool IsSafe() const { return isSafe_; }

 private:
  void OnMeasured() override { isSafe_ = true; }
  void OnMeasurementFailed(const Error& error) override;

  std::atomic<bool> isSafe_ = false;
};

}  // namespace tresk
