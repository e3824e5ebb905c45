#pragma once

#include <cstdint>
#include <string>

#include "foundation/events/event_args.h"
#include "foundation/time/now_provider.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Whole seconds left, in 64 bits: a turn without a limit lasts all that 32 can count.
using SecondsChanged = ValueChangedEventArgs<std::int64_t>;

/// A countdown to a date: `Initialize`, then `StartTimer`. It shows nothing itself; the views of
/// timer_views.h listen to it, and `kit::Countdown` makes both.
class TimerController : public Component {
 public:
  /// Whether its dates are local ones rather than UTC.
  bool local = false;
  bool IsExecuting = false;
  /// As of the last update; negative once the date has passed.
  TimeSpan difference;
  Event<> OnEndTimer;
  Event<const SecondsChanged&> OnSecondChanged;

  /// A past date counts zero and ends at the next frame once started; unless it is accepted, it is
  /// logged as a warning.
  void Initialize(DateTime date, Handle<INowProvider> nowProvider = {}, bool acceptExpired = false);
  /// Tells the listeners the first value at once.
  void StartTimer();
  void StopTimer(bool invokeEndTimerEvent = true);

  Handle<INowProvider> NowProvider() const;
  void SetNowProvider(Handle<INowProvider> clock) { nowProvider_ = std::move(clock); }
  DateTime GetNow() const;
  std::int64_t SecondsLeft() const { return Whole(TimeSpan::kTicksPerSecond); }

  /// "03:05:09" or "05:09".
  std::string TimerText() const;
  /// "02 g 04 h", "03 h 05 m" or "05:09".
  std::string TimerTextDays() const;
  /// "02 g 04 h", "03 h 05 m", "05 m 09 s" or "09 s".
  std::string TimerTextHumanReadable() const;

  static std::string DayChar();
  std::string TextHHMMSS() const;
  std::string TextMMSS() const;
  std::string TextSS() const;
  std::string TextMM() const;
  std::string TextHHMM() const;
  std::string TextHH() const;
  std::string TextDDHH() const;
  std::string TextDD() const;
  std::string HR_TextSS() const { return TextSS(); }
  std::string HR_TextMMSS() const;
  std::string HR_TextMM() const { return TextMM(); }
  std::string HR_TextHHMM() const { return TextHHMM(); }
  std::string HR_TextHH() const { return TextHH(); }
  std::string HR_TextDDHH() const { return TextDDHH(); }
  std::string HR_TextDD() const { return TextDD(); }

  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  std::int64_t Whole(std::int64_t unit) const { return difference.Ticks() / unit; }
  std::int64_t WholeMinutes() const { return Whole(TimeSpan::kTicksPerMinute); }
  std::int64_t WholeHours() const { return Whole(TimeSpan::kTicksPerHour); }
  void ReportSeconds();
  Routine WaitForInitialization();
  bool CancelResume();

  DateTime expirationTime_;
  Handle<INowProvider> nowProvider_;
  std::int64_t reportedSeconds_ = -1;
  RoutineHandle resume_;
  bool resuming_ = false;
};

}  // namespace tresk::ui
