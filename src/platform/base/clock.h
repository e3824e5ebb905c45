#pragma once

#include <cstdint>
#include <limits>

#include "platform/base/action.h"
#include "platform/base/time_span.h"

namespace tresk {

/// The only source of time. Game time is scaled and moves once per frame. Real time is the
/// system's, except in a stepped `Runtime`, where it too moves only with the frames. All times are
/// in seconds since the start; the date is `DateTime::UtcNow()`.
class Clock {
 public:
  /// Game time at the start of this frame, and since the frame before.
  static double Time();
  static float DeltaTime();
  /// The same two without the time scale.
  static double UnscaledTime();
  static float UnscaledDeltaTime();
  static std::int64_t FrameCount();

  static float TimeScale();
  /// Holds from the next frame on; 0 pauses game time.
  static void SetTimeScale(float scale);

  /// Now, rather than at the start of the frame. Any thread may read these two.
  static double RealTime();
  /// In ticks of 100 ns since year 1.
  static std::int64_t UtcTicks();

  /// Starts a frame, `seconds` of real time after the last, of which game time counts at most
  /// `maxGameSeconds`. It then finishes background jobs, runs posted actions and ends the delays
  /// that are due. The frame loop calls it, or a unit test that has none.
  static void Tick(double seconds, double maxGameSeconds = std::numeric_limits<double>::infinity());

  /// Lets time pass between two frames while nothing moves, as a loop that sleeps does: game time
  /// and real time go on, and the next frame's deltas leave it out.
  static void Pass(double seconds);

  /// Runs an action in the next frame, on the main thread, and logs its error. Any thread may post,
  /// and a post wakes the loop.
  static void Post(Action<> action);
  template <class O, class F>
  static void Post(O&& owner, F action) {
    Post(Action<>(owner, std::move(action)));
  }
  /// The same, but it leaves a sleeping loop asleep: for work that keeps up with the frames that
  /// come anyway.
  static void PostQuietly(Action<> action);

  /// Wakes a loop that sleeps until the next frame is needed. Any thread may call it; `SetWaker`
  /// says how, with a plain function that any thread may call too.
  static void Wake();
  static void SetWaker(void (*wake)());

  static bool IsStepped();
  /// Lets real time pass without a frame, as when the device sleeps.
  static void Jump(TimeSpan span);
  /// Sets the date alone, as when the player changes the device's clock.
  static void SetUtcTicks(std::int64_t ticks);
};

namespace detail {

void StartClock(bool stepped);

}  // namespace detail
}  // namespace tresk
