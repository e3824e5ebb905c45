/*
 * Turns the app's opening, scene and panel changes and focus changes into timed stretches of
 * recording. Once the app is open, the configuration is fetched and SetUp begins either the
 * opening stretch or the targets. BeginStretch notes the start and arms a timer, ChargeStretch
 * books the elapsed seconds on the opening or on the stretch's target, and the remaining budget
 * decides how long the next stretch may last. `_config` is null until the fetch succeeds, so
 * whatever reads it has to run after that.
 */
#include "analytics/recording/screen_recorder.h"

#include "analytics/client/endpoints.h"
#include "analytics/suppliers.h"
#include "data/config/tresk_config.h"
#include "data/user/user_sources.h"
#include "foundation/services/open_app_signal.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/saturate.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/analytics_services.h"

namespace tresk::analytics {

using sdk::SessionRecording;

void ScreenRecorder::OnEnable() {
  if (const auto openApp = Supplied<IOpenAppSignal>()) {
    openApp->OpenAppDoneEvent().Subscribe(this, &ScreenRecorder::OnOpenAppDone);
  }
}

void ScreenRecorder::OnDisable() {
  StopRecording();
  if (const auto openApp = Supplied<IOpenAppSignal>())
    openApp->OpenAppDoneEvent().Unsubscribe(this);
  StopFollowingNavigation();
}

Task<> ScreenRecorder::OnOpenAppDone() {
  try {
    _config = co_await data::RemoteConfig()->Get<ScreenRecordingConfig>();
    // The component may have been disabled while the configuration was loading. Setting up then
    // would subscribe to the navigator after OnDisable had already unsubscribed.
    if (_config && _config->enabled && IsActiveAndEnabled()) SetUp();
  } catch (const data::ConfigNotFoundException&) {
    // Without a configuration there is no recording.
  } catch (const Error& error) {
    LogError("The set-up of the session recording failed: {0}", error.what());
    followsFocus_ = false;
    StopFollowingNavigation();
  }
}

void ScreenRecorder::SetUp() {
  // A repeated set-up would otherwise subscribe the same handlers twice.
  StopFollowingNavigation();
  SessionRecording().SetUserIdentifier(data::CurrentUserId());
  SessionRecording().SetUp(
      Settings::Get(IsLive() ? "recording.liveKey" : "recording.developmentKey", ""));
  if (Targets().enabled && Targets().Is(TargetType::panel)) {
    ServiceLocator::Navigator()->OnTransition.Subscribe(this, &ScreenRecorder::OnPanelActivated);
  }
  const auto& afterOpenApp = _config->recordingAfterOpenApp;
  if (afterOpenApp.enabled && afterOpenApp.duration > 0) {
    StartRecordingOpenApp(afterOpenApp.duration);
  } else {
    StartRecordingTargets();
  }
}

void ScreenRecorder::StopFollowingNavigation() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) return;
  navigator->OnTransition.Unsubscribe(this);
  navigator->OnSceneActivated.Unsubscribe(this);
}

void ScreenRecorder::StartRecordingOpenApp(int duration) { BeginStretch({}, duration); }

bool ScreenRecorder::StartRecordingTargets() {
  // Set even when nothing can be recorded below, because OnApplicationFocus reads it to choose
  // between resuming the opening stretch and resuming a target.
  _openAppCompletedRecorded = true;
  if (!Targets().enabled || Targets().maxRegistrations == 0 || Targets().maxDuration == 0)
    return false;
  if (Targets().Is(TargetType::scene)) {
    ServiceLocator::Navigator()->OnSceneActivated.Subscribe(this, &ScreenRecorder::OnTargetChanged);
  }
  const auto target = CurrentTarget();
  // The Find comes before StartRecording, which dereferences its own Find without a check and so
  // must be given a listed name.
  return target && Targets().Find(*target) && StartRecording(*target);
}

bool ScreenRecorder::StartRecording(const std::string& targetName) {
  // The running stretch is charged first, so that its seconds already count in the remaining
  // duration read below.
  ChargeStretch();
  TargetRecordedData& recorded = _targetRecordedData[targetName];
  const int remaining = RemainingDuration(targetName);
  if (remaining <= 0 || recorded.RecordedCount >= Targets().Find(targetName)->maxRegistrations ||
      Total().RecordedCount >= Targets().maxRegistrations) {
    return false;
  }
  ++recorded.RecordedCount;
  BeginStretch(targetName, remaining);
  SessionRecording().TrackNavigationEnter(targetName);
  return true;
}

// Clearing `followsFocus_` makes this stop final until another stretch begins. A loss of focus
// stops the service directly instead and leaves the flag set, so that the return can resume.
void ScreenRecorder::StopRecording() {
  EndStretch();
  followsFocus_ = false;
  SessionRecording().StopRecording();
}

void ScreenRecorder::OnPanelActivated(const std::string& /*from*/, const std::string& to) {
  // Only a panel that does not stack replaces the base panel. With any other on top, the recorded
  // target stays the same.
  if (ServiceLocator::Navigator()->GetDescriptor(to).Stackability != navigation::Stackability::NONE)
    return;
  _currentBasePanel = to;
  OnTargetChanged(to);
}

void ScreenRecorder::OnTargetChanged(const std::string& targetName) {
  if (!Targets().Find(targetName)) return StopRecording();
  StartRecording(targetName);
}

void ScreenRecorder::OnApplicationFocus(bool hasFocus) {
  if (!followsFocus_) return;
  SessionRecording().TrackNavigationEnter(hasFocus ? "Focus ON" : "Focus OFF");
  EndStretch();
  if (!hasFocus) return SessionRecording().StopRecording();
  if (!_openAppCompletedRecorded) {
    // With a duration of 60 and 25 seconds already charged, the opening resumes for 35.
    return StartRecordingOpenApp(_config->recordingAfterOpenApp.duration - _openAppSecondsRecorded);
  }
  const auto target = CurrentTarget();
  if (!target || !_targetRecordedData.contains(*target)) return;
  // Coming back continues the earlier visit: the target's seconds go on counting, but
  // RecordedCount is not raised.
  if (const int remaining = RemainingDuration(*target); remaining > 0)
    BeginStretch(target, remaining);
}

void ScreenRecorder::BeginStretch(Optional<std::string> targetName, int duration) {
  // Must come before `stretchTarget_` changes, since it charges the old stretch to the old target.
  EndStretch();
  // A service that is already filming goes on in the same recording, so one stretch can follow
  // another without a cut.
  if (!SessionRecording().IsRecording()) SessionRecording().StartRecording();
  stretchTarget_ = std::move(targetName);
  _lastRecordingStartTime = TrustedNow().utcNow;
  stopTimer_ = StartRoutine(StopAfter(duration));
  followsFocus_ = true;
}

void ScreenRecorder::EndStretch() {
  stopTimer_.Stop();
  ChargeStretch();
  _lastRecordingStartTime.Reset();
}

void ScreenRecorder::ChargeStretch() {
  if (!_lastRecordingStartTime) return;
  const int seconds =
      SaturateToInt<int>((TrustedNow().utcNow - *_lastRecordingStartTime).TotalSeconds());
  int& spent = stretchTarget_ ? _targetRecordedData[*stretchTarget_].SecondsRecorded
                              : _openAppSecondsRecorded;
  spent += seconds;
  // The start moves on by just the seconds charged, so a second call does not charge them again.
  // After 12.4 seconds, 12 are booked and 0.4 stays for the next charge, unless EndStretch resets
  // the start.
  _lastRecordingStartTime = _lastRecordingStartTime->AddSeconds(seconds);
}

Routine ScreenRecorder::StopAfter(int duration) {
  co_await DelayRealTime(duration);
  const bool wasTarget = stretchTarget_.HasValue();
  SessionRecording().TrackNavigationEnter(wasTarget ? "Scene Timeout Stops Recording"
                                                    : "OpenApp Stops Recording");
  // After the opening, recording passes straight to the current target and stops only if none can
  // begin. After a target's timeout it stops, but the navigation subscriptions stay, so a later
  // change of target can start it again.
  if (wasTarget || !StartRecordingTargets()) StopRecording();
}

int ScreenRecorder::RemainingDuration(const std::string& targetName) const {
  const auto recorded = _targetRecordedData.find(targetName);
  const int own = recorded == _targetRecordedData.end() ? 0 : recorded->second.SecondsRecorded;
  // The tighter of the two budgets wins: with 100 seconds overall and 70 spent, and 60 for this
  // target and 20 spent, the result is min(30, 40) = 30. An unlisted target has a budget of 0, so
  // its result is never positive.
  return std::min(Targets().maxDuration - Total().SecondsRecorded,
                  Targets().Find(targetName).ValueOrDefault().maxDuration - own);
}

Optional<std::string> ScreenRecorder::CurrentTarget() const {
  if (Targets().Is(TargetType::scene)) return Scenes::Active()->Name();
  if (Targets().Is(TargetType::panel)) return _currentBasePanel;
  return {};
}

// The opening's seconds are kept outside the map, so they do not use up the targets' overall
// budget.
ScreenRecorder::TargetRecordedData ScreenRecorder::Total() const {
  TargetRecordedData total;
  for (const auto& [name, recorded] : _targetRecordedData) {
    total.RecordedCount += recorded.RecordedCount;
    total.SecondsRecorded += recorded.SecondsRecorded;
  }
  return total;
}

}  // namespace tresk::analytics
