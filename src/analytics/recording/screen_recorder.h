#pragma once

#include <map>
#include <string>

#include "analytics/recording/screen_recording_config.h"
#include "platform/base/date_time.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk::analytics {

/// Has the session-recording service film the screen, within the budgets of the configuration:
/// first a stretch after the app has opened, then the visits to chosen scenes or base panels.
class ScreenRecorder final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;

  /// In seconds.
  int RemainingDuration(const std::string& targetName) const;

 private:
  struct TargetRecordedData {
    int RecordedCount = 0;
    int SecondsRecorded = 0;
  };

  Task<> OnOpenAppDone();
  void SetUp();
  void StopFollowingNavigation();

  void StartRecordingOpenApp(int duration);
  /// These two return whether a recording began.
  bool StartRecordingTargets();
  bool StartRecording(const std::string& targetName);
  void StopRecording();
  void OnPanelActivated(const std::string& from, const std::string& to);
  void OnTargetChanged(const std::string& targetName);

  /// Ends the running stretch and begins one for a target, or for none after the app's opening.
  void BeginStretch(Optional<std::string> targetName, int duration);
  void EndStretch();
  /// Takes the whole seconds of the running stretch, if any, from its budget.
  void ChargeStretch();
  Routine StopAfter(int duration);

  Optional<std::string> CurrentTarget() const;
  TargetRecordedData Total() const;
  const RecordingTargetsConfig& Targets() const { return _config->recordingTargets; }

  Ref<ScreenRecordingConfig> _config;
  std::map<std::string, TargetRecordedData> _targetRecordedData;
  std::string _currentBasePanel;
  Optional<DateTime> _lastRecordingStartTime;
  int _openAppSecondsRecorded = 0;
  bool _openAppCompletedRecorded = false;
  Optional<std::string> stretchTarget_;
  RoutineHandle stopTimer_;
  bool followsFocus_ = false;
};

}  // namespace tresk::analytics
