#include "ui/time/timer_controller.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/foundation_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/engine/services/localization.h"
#include "ui/time/app_clock.h"

namespace tresk::ui {

Handle<INowProvider> TimerController::NowProvider() const {
  return nowProvider_ ? nowProvider_ : AppClock();
}

DateTime TimerController::GetNow() const {
  return local ? NowProvider()->LocalNow() : NowProvider()->UtcNow();
}

void TimerController::Initialize(DateTime date, Handle<INowProvider> nowProvider,
                                 bool acceptExpired) {
  if (nowProvider) nowProvider_ = std::move(nowProvider);
  const DateTime now = GetNow();
  // A screen filled from what was fetched before its end may be opened after it: the countdown
  // shows zero and ends at the next frame, as it would have at the end, where a throw left the
  // screen half filled. A caller that did not expect it is told.
  if (!acceptExpired && date < now) {
    ServiceLocator::Log()->Warning("TimerController: date must be greater that now");
  }
  expirationTime_ = date;
  difference = std::max(date - now, TimeSpan::Zero());
  reportedSeconds_ = SecondsLeft() + 1;
}

void TimerController::StartTimer() {
  CancelResume();
  IsExecuting = true;
  ReportSeconds();
}

void TimerController::StopTimer(bool invokeEndTimerEvent) {
  if (!CancelResume() && !IsExecuting) return;
  IsExecuting = false;
  if (invokeEndTimerEvent) OnEndTimer.Raise();
}

void TimerController::Update() {
  if (!IsExecuting) return;
  // A clock that jumps past the end (a device back from sleep) ends the countdown at zero rather
  // than counting below it.
  difference = std::max(expirationTime_ - GetNow(), TimeSpan::Zero());
  if (difference == TimeSpan::Zero()) StopTimer();
  ReportSeconds();
}

void TimerController::ReportSeconds() {
  if (!OnSecondChanged.HasSubscribers() || SecondsLeft() == reportedSeconds_) return;
  OnSecondChanged.Raise({std::exchange(reportedSeconds_, SecondsLeft()), SecondsLeft()});
}

void TimerController::OnApplicationPause(bool paused) {
  if (paused) return;
  const auto config = Services::GetIfExists<IFoundationConfig>();
  const bool isTraced = config && config->LogsForAnrCheckEnabled();
  if (isTraced) ServiceLocator::Log()->Error("TimerController OnApplicationPause(false) started");
  if (IsExecuting) {
    IsExecuting = false;
    resuming_ = true;
    resume_ = StartRoutine(WaitForInitialization());
  }
  if (isTraced) ServiceLocator::Log()->Error("TimerController OnApplicationPause(false) ended");
}

Routine TimerController::WaitForInitialization() {
  co_await NextFrame();
  resuming_ = false;
  IsExecuting = true;
}

// Hiding the object stops the routine, which must not stop the countdown for good.
void TimerController::OnDisable() {
  if (CancelResume()) IsExecuting = true;
}

bool TimerController::CancelResume() {
  resume_.Stop();
  return std::exchange(resuming_, false);
}

std::string TimerController::TimerText() const {
  return WholeHours() >= 1 ? TextHHMMSS() : TextMMSS();
}

std::string TimerController::TimerTextDays() const {
  return WholeHours() >= 1 ? TimerTextHumanReadable() : TextMMSS();
}

std::string TimerController::TimerTextHumanReadable() const {
  if (WholeHours() >= 24) return HR_TextDDHH();
  if (WholeHours() >= 1) return HR_TextHHMM();
  return WholeMinutes() >= 1 ? HR_TextMMSS() : HR_TextSS();
}

std::string TimerController::DayChar() { return Localization::Text("DayChar"); }

std::string TimerController::TextHHMMSS() const {
  return Format("{0:D2}:{1:D2}:{2:D2}", WholeHours(), difference.Minutes(), difference.Seconds());
}

std::string TimerController::TextMMSS() const {
  return Format("{0:D2}:{1:D2}", WholeMinutes(), difference.Seconds());
}

std::string TimerController::TextSS() const { return Format("{0:D2} s", SecondsLeft()); }
std::string TimerController::TextMM() const { return Format("{0:D2} m", WholeMinutes()); }
std::string TimerController::TextHH() const { return Format("{0:D2} h", WholeHours()); }

std::string TimerController::TextHHMM() const {
  return Format("{0:D2} h {1:D2} m", WholeHours(), difference.Minutes());
}

std::string TimerController::TextDDHH() const {
  return Format("{0:D2} {1} {2:D2} h", difference.Days(), DayChar(), difference.Hours());
}

std::string TimerController::TextDD() const {
  return Format("{0:D2} {1}", difference.Days(), DayChar());
}

std::string TimerController::HR_TextMMSS() const {
  return Format("{0:D2} m {1:D2} s", WholeMinutes(), difference.Seconds());
}

}  // namespace tresk::ui
